#pragma once

#include <string>

namespace app {

// $XDG_DATA_HOME/klondike, else ~/.local/share/klondike, else klondike-data in the working folder.
std::string DefaultPersistentDir();

}  // namespace app
