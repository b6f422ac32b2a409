#pragma once

#include <optional>
#include <string>

namespace settings {

// The eleven languages: the value is stored and is the term table's column, the code goes to the
// localisation package. (The first name is spelt as the stored records have always spelt it.)
enum class Language {
    Engilsh = 0,
    SimplifiedChinese = 1,
    TraditionalChinese = 2,
    French = 3,
    German = 4,
    Korean = 5,
    Portuguese = 6,
    Russian = 7,
    Spanish = 8,
    Japanese = 9,
    Indonesian = 10,
};

inline constexpr int kLanguageCount = 11;

enum class Orientation { Auto = 0, Portrait = 1, Landscape = 2 };

// The package code of a language, or nothing for a value outside the table.
std::optional<std::string> LanguageCode(Language language);
// The language whose code is exactly `code` (case and hyphen included), or nothing.
std::optional<Language> LanguageFromCode(const std::string& code);

}  // namespace settings
