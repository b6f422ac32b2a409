#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace layers {

// One library of src/ as its CMakeLists.txt declares it: k_name, its folder under src/ and the
// k_ libraries of its DEPS.
struct Library {
    std::string name;
    std::string folder;
    std::set<std::string> deps;
};

// An #include "x/..." of a file of one library that names a header of a library it does not list.
struct Violation {
    std::string where;  // src/<file>:<line>
    std::string text;
};

using Libraries = std::map<std::string, Library>;

// Lines of "k_name folder k_dep k_dep ...".
Libraries ParseLayers(const std::string& text);

// The library whose folder holds `path` (relative to src/, or an include path): the longest folder
// that is a prefix of it.
std::optional<std::string> OwnerOf(const Libraries& libraries, const std::string& path);

// Every include (quoted or angled) of a src/ file that names another library's header without that library
// among the file's library's DEPS, and every file that no library holds.
std::vector<Violation> CheckIncludes(const Libraries& libraries, const std::filesystem::path& srcRoot);

// A cycle of DEPS as "k_a -> k_b -> k_a", or nothing.
std::optional<std::string> FindCycle(const Libraries& libraries);

// The graph as the "## Layers" section of docs/architecture.md draws it: its first block is the
// diagram (top row first), its second lists each library ("name  what it holds") with a line
// "uses a b ..." (or "uses nothing") that may go on over further indented lines.
struct DocumentedGraph {
    std::map<std::string, int> row;  // k_name -> row of the diagram, counted from the bottom
    Libraries listed;                // k_name -> the deps its "uses" line names
};
DocumentedGraph ParseDocumentedGraph(const std::string& architectureText);

// Where the documented graph differs from the declared one, one line each.
std::vector<std::string> CompareWithDocs(const Libraries& declared, const DocumentedGraph& documented);

}  // namespace layers
