#pragma once

#include "remoteconfig/RemoteMode.h"

namespace ads {

// The provider of remote parameters that the ad configuration wants; the start-up copies it
// from the framework settings.
inline remoteconfig::RemoteMode REMOTECONFIG_MODE = remoteconfig::RemoteMode::Engine;

}  // namespace ads
