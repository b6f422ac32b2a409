#pragma once

#include <filesystem>

namespace artsheet {

// Writes every contact sheet into `out`; false when one could not be written.
bool WriteAllSheets(const std::filesystem::path& out);

}  // namespace artsheet
