#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The run's own folder under the system's temporary folder, removed with everything in it when
// the run ends normally (a finished -runs or -max_total_time, a replay, a merge). libFuzzer ends a
// crash, a timeout or an interrupt with _Exit, which leaves the folder for that one run.
class FuzzTempFolder {
public:
    FuzzTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("klondike-fuzz: no temporary folder");
            std::abort();
        }
        path_ = pattern;
    }
    ~FuzzTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzTempFolder(const FuzzTempFolder&) = delete;
    FuzzTempFolder& operator=(const FuzzTempFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
