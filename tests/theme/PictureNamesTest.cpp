/*
 * Guards the picture and template names that the game relies on, so that a renamed or forgotten
 * asset fails here and not on screen. Names come from four sources: the theme's name functions,
 * the JSON templates, quoted strings in the C++ sources, and the published list in a README. Each
 * is looked up through the engine's own resources. The tests that scan files also count what they
 * found, because a scan that finds nothing would otherwise pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/Resources.h"
#include "theme/ThemeNames.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// callers must notice that themselves: an empty template fails to parse, and an empty README lacks
// its section.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool PictureExists(const std::string& name) {
    return engine::GetResources().FindImage(name).has_value();
}

// Every picture name a template gives its widgets: "sprite", "texture", "flash" and "sprites".
void CollectPictures(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        for (const char* key : {"sprite", "texture", "flash"}) {
            // An empty string stands for no picture and is not collected.
            if (const auto it = node.find(key);
                it != node.end() && it->is_string() && !it->get<std::string>().empty()) {
                names.insert(it->get<std::string>());
            }
        }
        if (const auto it = node.find("sprites"); it != node.end() && it->is_array()) {
            for (const auto& s : *it) {
                if (s.is_string()) {
                    names.insert(s.get<std::string>());
                }
            }
        }
    }
    if (node.is_object() || node.is_array()) {
        // Iterating over a JSON object yields its values, so the same walk goes through objects
        // and arrays and reaches widgets at any depth.
        for (const auto& child : node) {
            CollectPictures(child, names);
        }
    }
}

// The text of a source file without its line comments (which show example templates).
std::string CodeOf(const fs::path& path) {
    std::istringstream in(ReadAll(path));
    std::string code;
    for (std::string line; std::getline(in, line);) {
        const auto comment = line.find("//");
        // The line is cut only when no quote comes before the "//", because the slashes might
        // otherwise belong to a string such as "a//b". The price is that a comment after a string
        // stays: in Load("UI/a"); // "UI/b" both names are checked. With no quote at all, find
        // returns npos, which is greater than any position, and the line is cut.
        if (comment != std::string::npos && line.find('"') > comment) {
            line.erase(comment);
        }
        // getline drops the line end; putting it back keeps the lines apart, and the \s* of a
        // pattern can still match a call broken over two lines.
        code += line + "\n";
    }
    return code;
}

// Extensions are given with their dot. A root that does not exist yields an empty list instead of
// an exception, since the iterator's constructor gets an error code. The order of the files is
// unspecified.
std::vector<fs::path> FilesUnder(const fs::path& root, const std::set<std::string>& extensions) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (entry.is_regular_file() && extensions.count(entry.path().extension().string())) {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(PictureNamesTest, EveryThemeNameOfTheGameHasItsPictureOrLayout) {
    const engine::Resources& r = engine::GetResources();
    for (int rank = 1; rank <= 13; ++rank) {
        EXPECT_TRUE(PictureExists("UI/" + theme::RankLetterName(rank))) << rank;
        EXPECT_TRUE(PictureExists("UI/" + theme::RankNumeralName(rank, 1))) << rank;
        EXPECT_TRUE(PictureExists("UI/" + theme::RankNumeralName(rank, 2))) << rank;
    }
    for (int style = 1; style <= 3; ++style) {
        EXPECT_TRUE(r.LoadText("Prefabs/Theme/" + theme::FrontLayout(style))) << style;
    }
    for (int back = 1; back <= 20; ++back) {
        EXPECT_TRUE(r.LoadText("Prefabs/Theme/" + theme::BackLayout(back))) << back;
        EXPECT_TRUE(PictureExists("UI/" + theme::CardBackThumbName(back))) << back;
    }
    std::uintmax_t backgroundBytes = 0;
    for (int bg = 1; bg <= 39; ++bg) {
        EXPECT_TRUE(r.LoadText("Prefabs/Theme/" + theme::BackdropLayout(bg))) << bg;
        EXPECT_TRUE(PictureExists("UI/" + theme::MediumName(bg))) << bg;
        EXPECT_TRUE(PictureExists("theme_preview/" + theme::PreviewName(bg))) << bg;
        const fs::path file = fs::path(r.dataDir()) / "bg" / theme::PreviewName(bg);
        // With an error code a missing file does not throw: the expectation reports it and the
        // loop goes on to the other backgrounds.
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(file, ec)) << file;
        backgroundBytes += fs::file_size(file, ec);
    }
    // The limit is 40,000,000 bytes, on average a little over 1 MB for each background.
    EXPECT_LT(backgroundBytes, 40u * 1000 * 1000) << "all 39 backgrounds together stay under 40 MB";
    // The names just past the last front and the last background must not exist. Whoever adds a
    // front 4 or a background 40 is stopped here and reminded to raise the loop bounds above.
    EXPECT_FALSE(r.LoadText("Prefabs/Theme/" + theme::FrontLayout(4)));
    EXPECT_FALSE(PictureExists("UI/" + theme::MediumName(40)));
}

TEST(PictureNamesTest, EveryPictureThatATemplateNamesExists) {
    const engine::Resources& r = engine::GetResources();
    int templates = 0;
    for (const fs::path& root : {fs::path(r.assetsDir()) / "Prefabs", fs::path(r.artDir()) / "Prefabs"}) {
        for (const fs::path& file : FilesUnder(root, {".json"})) {
            // Templates named Test* are fixtures of the engine's own tests.
            if (file.filename().string().rfind("Test", 0) == 0) {
                continue;
            }
            // The last argument turns exceptions off, so broken JSON comes back as a discarded
            // value and the assertion can name the file.
            const auto document = nlohmann::json::parse(ReadAll(file), nullptr, false);
            ASSERT_FALSE(document.is_discarded()) << file;
            ++templates;
            // A set, so that a picture used by many widgets of a template is looked up and
            // reported once for that file.
            std::set<std::string> names;
            CollectPictures(document, names);
            for (const std::string& name : names) {
                EXPECT_TRUE(PictureExists(name)) << name << " named in " << file;
            }
        }
    }
    EXPECT_GT(templates, 62) << "the theme layouts and the game's templates";
}

TEST(PictureNamesTest, EveryPictureAndTemplateThatTheCodeNamesExists) {
    // Quoted names in the sources: pictures "UI/..." and "theme_preview/...", the names given to
    // GetUISpriteByName, and templates "Prefabs/...".
    const std::regex picture(R"re("((?:UI|theme_preview)/[A-Za-z0-9_\-]+)")re");
    // Captures the bare name, which is why "UI/" is put before it at the lookup. Only a literal
    // argument matches; a name held in a variable is passed over.
    const std::regex byName(R"re(GetUISpriteByName\(\s*"([A-Za-z0-9_\-]+)"\s*\))re");
    // The class allows slashes, for templates in subfolders, but no dot. As the closing quote must
    // follow, the whole literal has to be the name.
    const std::regex layout(R"re("(Prefabs/[A-Za-z0-9_/\-]+)")re");
    const engine::Resources& r = engine::GetResources();
    int checked = 0;
    for (const fs::path& file : FilesUnder(fs::path(KLONDIKE_SOURCE_DIR) / "src", {".cpp", ".h"})) {
        // The match iterators point into this string, so it must be a named variable that outlives
        // the loops; a temporary would leave them dangling.
        const std::string text = CodeOf(file);
        for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it) {
            EXPECT_TRUE(PictureExists((*it)[1])) << (*it)[1] << " in " << file;
            ++checked;
        }
        for (std::sregex_iterator it(text.begin(), text.end(), byName), end; it != end; ++it) {
            EXPECT_TRUE(PictureExists("UI/" + (*it)[1].str())) << (*it)[1] << " in " << file;
            ++checked;
        }
        for (std::sregex_iterator it(text.begin(), text.end(), layout), end; it != end; ++it) {
            const std::string name = (*it)[1];
            // A name that the code completes ("Prefabs/Theme/" + name) ends with a slash or "_".
            if (name.back() == '/' || name.back() == '_') {
                continue;
            }
            EXPECT_TRUE(r.LoadText(name).has_value()) << name << " in " << file;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(PictureNamesTest, EveryNameThePictureListPublishesExists) {
    const std::string readme = ReadAll(fs::path(KLONDIKE_SOURCE_DIR) / "tools/assetgen/README.md");
    const auto section = readme.find("## Picture names");
    ASSERT_NE(section, std::string::npos);
    // The section runs to the next heading of the same level; deeper ones ("###") do not end it.
    // If it is the last one, find returns npos, and substr cuts the huge length down to the end of
    // the text.
    const std::string list = readme.substr(section, readme.find("\n## ", section + 1) - section);
    // Plain names only: patterns with placeholders (SUIT, NN) are checked above.
    const std::regex name("`([a-z][a-z0-9_]*)`");
    int checked = 0;
    for (std::sregex_iterator it(list.begin(), list.end(), name), end; it != end; ++it) {
        EXPECT_TRUE(PictureExists("UI/" + (*it)[1].str())) << (*it)[1];
        ++checked;
    }
    EXPECT_GT(checked, 80);
}

}  // namespace
