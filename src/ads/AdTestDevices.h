#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ads {

// Reads "test_devices.txt" of the files shipped with the app and hands its lines to `done` on
// the next frame: every piece between line feeds, empty ones included. A missing or unreadable
// file is a debug line and no call.
void ReadTestDevices(std::function<void(std::vector<std::string>)> done);

}  // namespace ads
