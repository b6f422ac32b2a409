#pragma once

#include <string>

namespace app {

// $XDG_DATA_HOME/klondike, else ~/.local/share/klondike, else klondike-data in the working folder.
std::string DefaultPersistentDir();

// Where the packaged resources, the read-only data folder and the drawn artwork are: beside the
// installed binary (<prefix>/share/klondike/assets, .../data and .../art, for a binary in
// <prefix>/bin) when they are there, else the folders of the source tree and the build it was
// built from.
struct ResourceDirs {
    std::string assets;
    std::string data;
    std::string art;
};
ResourceDirs DefaultResourceDirs();

}  // namespace app
