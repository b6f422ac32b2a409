/*
 * Holds the real source tree and its architecture notes to the declared library graph, then tries
 * the include and cycle checks on a small graph of its own. The first tests parse the declarations
 * anew from a file whose path is set at build time, and report each finding as a separate failure
 * so that one run shows them all. The fixture's tests write source files into a temporary folder
 * where they need them and compare exact findings.
 */
#include "LayerMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty text and no error, so callers check that something
// was parsed.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

layers::Libraries Declared() {
    return layers::ParseLayers(ReadFile(KLONDIKE_LAYERS_FILE));
}

TEST(LayerMapTest, EveryIncludeOfSrcNamesALibraryItsFolderLists) {
    const layers::Libraries libraries = Declared();
    // With no libraries read, each source file would be reported as having no owner; stopping here
    // names the real cause.
    ASSERT_GT(libraries.count("k_engine"), 0u) << "nothing read from " << KLONDIKE_LAYERS_FILE;
    for (const layers::Violation& violation :
         layers::CheckIncludes(libraries, std::filesystem::path(KLONDIKE_SOURCE_DIR) / "src")) {
        ADD_FAILURE() << violation.where << ": " << violation.text;
    }
}

TEST(LayerMapTest, TheLibrariesOfSrcFormNoCycle) {
    const std::optional<std::string> cycle = layers::FindCycle(Declared());
    EXPECT_FALSE(cycle) << "cycle: " << cycle.value_or("");
}

TEST(LayerMapTest, TheArchitectureNotesDrawAndListTheDeclaredGraph) {
    const layers::Libraries libraries = Declared();
    ASSERT_GT(libraries.count("k_engine"), 0u);
    const layers::DocumentedGraph documented = layers::ParseDocumentedGraph(
        ReadFile(std::filesystem::path(KLONDIKE_SOURCE_DIR) / "docs" / "architecture.md"));
    ASSERT_FALSE(documented.listed.empty()) << "no list of libraries read from docs/architecture.md";
    for (const std::string& difference : layers::CompareWithDocs(libraries, documented)) {
        ADD_FAILURE() << "docs/architecture.md: " << difference;
    }
}

// The tools link the solver on their own, so it must not pull in the game or a platform.
TEST(LayerMapTest, TheSolverUsesOnlyTheCardRules) {
    const layers::Libraries libraries = Declared();
    ASSERT_GT(libraries.count("k_solver"), 0u);
    EXPECT_EQ(libraries.at("k_solver").deps, (std::set<std::string>{"k_cardrules"}));
    // The card rules must use nothing themselves, or the solver would pull that in through them.
    EXPECT_TRUE(libraries.at("k_cardrules").deps.empty());
}

// The check itself, on a small tree: a sub-folder belongs to the library with the longest folder.
class LayerCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests that run at the same time apart. Clearing the
        // folder first removes what a run that broke off may have left.
        root = std::filesystem::temp_directory_path() /
               ("layers-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // check reads it.
        std::ofstream(root / rel) << text;
    }

    std::filesystem::path root;
    // Each test gets a fresh fixture, so one may change this graph without touching the next.
    layers::Libraries libraries = layers::ParseLayers(
        "k_engine engine\n"
        "k_platform platform k_engine\n"
        "k_platform_sdl platform/sdl k_platform k_engine\n"
        "k_game game k_platform\n");
};

TEST_F(LayerCheckTest, AnUnlistedOrUpwardIncludeIsReportedWithFileAndLine) {
    Write("platform/store/Store.cpp", "#include \"engine/Node.h\"\n#include <vector>\n");
    Write("game/ui/Screen.cpp", "#include \"platform/store/Store.h\"\n\n  #  include \"engine/Node.h\"\n");
    // No library owns the json header, so it passes. The other belongs to k_platform_sdl by the
    // longer folder, and k_game lists only k_platform.
    Write("game/Window.cpp", "#include <nlohmann/json.hpp>\n#include <platform/sdl/Window.h>\n");
    Write("engine/Node.cpp", "// #include is read by line\n#include \"game/ui/Screen.h\"\n");

    std::vector<std::string> where;
    // Cutting at the first comma keeps the header and its owner and drops the advice after them.
    for (const layers::Violation& violation : layers::CheckIncludes(libraries, root)) {
        where.push_back(violation.where + " " + violation.text.substr(0, violation.text.find(',')));
    }
    // Files come in path order, where the capital W of "Window.cpp" sorts before the small u of
    // "ui".
    EXPECT_EQ(where, (std::vector<std::string>{
                         "src/engine/Node.cpp:2 includes \"game/ui/Screen.h\" of k_game",
                         "src/game/Window.cpp:2 includes \"platform/sdl/Window.h\" of k_platform_sdl",
                         "src/game/ui/Screen.cpp:3 includes \"engine/Node.h\" of k_engine",
                     }));
}

TEST_F(LayerCheckTest, AFileOfAFolderWithoutALibraryIsReported) {
    // The file is empty on purpose: ownership is judged before any line is read.
    Write("dialogs/daily/UITipDaily.cpp", "");
    const std::vector<layers::Violation> found = layers::CheckIncludes(libraries, root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].where, "src/dialogs/daily/UITipDaily.cpp:1");
}

TEST_F(LayerCheckTest, ACycleIsNamedAlongItsPath) {
    // k_game uses k_platform, which uses k_engine, so this one entry closes the loop. The walk
    // begins at k_engine, the first name in the map, and so does the text.
    libraries["k_engine"].deps.insert("k_game");
    EXPECT_EQ(layers::FindCycle(libraries), "k_engine -> k_game -> k_platform -> k_engine");
    libraries["k_engine"].deps.clear();
    EXPECT_EQ(layers::FindCycle(libraries), std::nullopt);
}

}  // namespace
