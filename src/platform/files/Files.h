#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whole-file reads; nullopt when the file is missing or unreadable.
std::optional<std::string> ReadFile(const std::string& path);
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

// Replaces the file in one step: a reader sees either the old or the new content, and after a
// crash the file is never half written. Missing parent folders are created.
bool WriteFileAtomic(const std::string& path, std::string_view content);
// Removes what writes of `path` that were killed midway left beside it: files of its folder named
// like WriteFileAtomic's temporary files of that path, older than a minute (so that a write of
// another running copy is left alone). Returns how many went.
int RemoveStaleTemporaries(const std::string& path);
// The same for the temporary files of every file directly inside `folder`.
int RemoveStaleTemporariesIn(const std::string& folder);

bool CreateDirectories(const std::string& path);
bool Exists(const std::string& path);
// True when the file is gone afterwards (also when it never existed).
bool RemoveFile(const std::string& path);
// Names (not paths) of the regular files directly inside `dir`, sorted; empty when it is missing.
std::vector<std::string> ListFiles(const std::string& dir);
// Puts `name` under `base` with one separator; a leading slash in `name` does not make it absolute.
std::string JoinPath(const std::string& base, const std::string& name);

}  // namespace platform
