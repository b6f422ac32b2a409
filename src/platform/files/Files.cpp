/*
 * Reads, writes and lists files through POSIX calls and std::filesystem, reporting failure through
 * return values. A write goes to a temporary file beside the target, which is synced and then
 * renamed over it; a process killed in between leaves the temporary behind. The cleanup functions
 * find such leftovers by name and age, using the same mark and letter count as the writer, so the
 * two must change together.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // write may take fewer bytes than offered: if 4 of 10 go out, the next round offers the
        // remaining 6. A call interrupted by a signal is repeated.
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable, not only the file's content.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent, which stands for the current folder. A failure is
    // ignored because the file is already in place by then.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    bool failed = false;
    // Ends at end of file or on a real error; an interrupted read goes round again.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n > 0) {
            content.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            failed = n < 0;
            break;
        }
    }
    ::close(fd);
    // What was read before an error is dropped, so a caller never takes part of a file for the
    // whole. An empty file gives an empty string, not nullopt.
    if (failed) {
        return std::nullopt;
    }
    return content;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
    std::optional<std::string> content = ReadFile(path);
    if (!content) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(content->begin(), content->end());
}

namespace {

constexpr char kTemporaryMark[] = ".tmp-";
// mkstemp replaces this many X's with letters and digits.
constexpr size_t kTemporaryLetters = 6;
constexpr auto kStaleAge = std::chrono::minutes(1);

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTemporaryMark;
    // For the base save.json the prefix has 14 characters, so save.json.tmp-a1B2c3 with its 20
    // matches, while a name one letter shorter or longer does not.
    if (name.size() != prefix.size() + kTemporaryLetters || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Removes the files of `folder` older than a minute whose names `isTemporary` accepts.
int RemoveStale(const fs::path& folder, const std::function<bool(const std::string&)>& isTemporary) {
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (const std::string& name : ListFiles(folder.string())) {
        if (!isTemporary(name)) {
            continue;
        }
        std::error_code error;
        const fs::path file = folder / name;
        const auto written = fs::last_write_time(file, error);
        // A file that another process removes in the meantime yields an error or a false from
        // remove, and is not counted.
        if (!error && now - written > kStaleAge && fs::remove(file, error)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string base = target.filename().string();
    return RemoveStale(folder, [&base](const std::string& name) { return IsTemporaryOf(name, base); });
}

int RemoveStaleTemporariesIn(const std::string& folder) {
    return RemoveStale(folder, [](const std::string& name) {
        // The last mark counts, since a base name may contain the mark itself: a.tmp-b.tmp-123456
        // belongs to a.tmp-b. A name that starts with its only mark has no base and is left alone.
        const size_t mark = name.rfind(kTemporaryMark);
        return mark != std::string::npos && mark > 0 && IsTemporaryOf(name, name.substr(0, mark));
    });
}

bool WriteFileAtomic(const std::string& path, std::string_view content) {
    const fs::path target(path);
    if (target.has_parent_path() && !CreateDirectories(target.parent_path().string())) {
        return false;
    }
    // The temporary file sits in the target's own folder because rename cannot move a file to
    // another file system.
    std::string temp = path + kTemporaryMark + std::string(kTemporaryLetters, 'X');
    // mkstemp writes the chosen letters into temp and creates the file for its owner only; the
    // rename carries those permissions over to the target.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        engine::LogError("cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    // The content must reach the disk before the rename, or a crash could leave the final name on
    // a file with missing data.
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    // Saved because close may overwrite errno; the log uses it when writing or syncing failed, and
    // the current errno when close or rename did.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        engine::LogError("cannot write " + path + ": " + std::strerror(written ? errno : writeError));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool CreateDirectories(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // A folder that already exists is no error for create_directories, so the result is judged by
    // what is at the path afterwards.
    if (error || !fs::is_directory(path, error)) {
        engine::LogError("cannot create folder " + path + ": " + error.message());
        return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    std::error_code error;
    // A path that cannot be examined, for example for lack of permission, counts as missing.
    return fs::exists(path, error);
}

bool RemoveFile(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    // For a missing file remove returns false without setting an error, so the error code decides
    // and not the return value.
    if (error) {
        engine::LogError("cannot remove " + path + ": " + error.message());
        return false;
    }
    return true;
}

std::vector<std::string> ListFiles(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        // An error here only skips the entry, because the increment that follows resets the error
        // before the loop tests it.
        if (it->is_regular_file(error)) {
            names.push_back(it->path().filename().string());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string JoinPath(const std::string& base, const std::string& name) {
    if (base.empty()) {
        return name;
    }
    if (name.empty()) {
        return base;
    }
    // All leading slashes go: data and //a give data/a. A name made only of slashes gives the base
    // unchanged.
    const size_t start = name.find_first_not_of('/');
    if (start == std::string::npos) {
        return base;
    }
    return base.back() == '/' ? base + name.substr(start) : base + "/" + name.substr(start);
}

}  // namespace platform
