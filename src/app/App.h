#pragma once

#include "app/AppOptions.h"

namespace app {

// Runs the game as the options say; returns the process exit status.
int RunApp(const AppOptions& options);

}  // namespace app
