/*
 * Holds a source tree and its written notes to the library graph declared for them. The declared
 * text and the notes are both parsed into the same map, keyed by the k_ name, so that the two can
 * be compared entry by entry. The include check finds the owner of a file and of each header it
 * names by folder prefix, then looks the second up among the dependencies of the first. Nothing is
 * kept between calls, and findings come back as values in a fixed order for the caller to report.
 */
#include "LayerMap.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace layers {

Libraries ParseLayers(const std::string& text) {
    Libraries libraries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        Library library;
        // A line with fewer than two words, a blank one included, declares nothing. If a name
        // comes twice, the later line replaces the earlier.
        if (!(words >> library.name >> library.folder)) {
            continue;
        }
        for (std::string dep; words >> dep;) {
            library.deps.insert(dep);
        }
        libraries[library.name] = library;
    }
    return libraries;
}

std::optional<std::string> OwnerOf(const Libraries& libraries, const std::string& path) {
    std::optional<std::string> owner;
    size_t longest = 0;
    for (const auto& [name, library] : libraries) {
        // The slash ends the match at a folder boundary: "platform/sdl2/A.h" belongs to
        // "platform", not to "platform/sdl".
        const std::string prefix = library.folder + "/";
        // rfind from position 0 tests for a prefix. For "platform/sdl/Window.h" both "platform/"
        // (9 characters) and "platform/sdl/" (13) match, and the longer wins whatever the order of
        // the map.
        if (path.rfind(prefix, 0) == 0 && prefix.size() > longest) {
            owner = name;
            longest = prefix.size();
        }
    }
    return owner;
}

std::vector<Violation> CheckIncludes(const Libraries& libraries, const std::filesystem::path& srcRoot) {
    // Anchored at the start of the line, so an include behind "//" does not match, while blanks
    // around the # are allowed. Group 1 is the path between the quotes or brackets.
    static const std::regex include(R"re(^\s*#\s*include\s*["<]([^">]+)[">])re");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(srcRoot)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no promised order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());

    std::vector<Violation> found;
    for (const auto& file : files) {
        // The generic form has forward slashes on every platform, as the prefixes in OwnerOf need.
        const std::string rel = std::filesystem::relative(file, srcRoot).generic_string();
        const std::optional<std::string> owner = OwnerOf(libraries, rel);
        if (!owner) {
            found.push_back({"src/" + rel + ":1", "no klondike_library declares its folder"});
            continue;
        }
        const Library& library = libraries.at(*owner);
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) {
                continue;
            }
            const std::string header = match[1];
            const std::optional<std::string> target = OwnerOf(libraries, header);
            // A header without an owner is taken as one from outside src/. Dependencies are not
            // followed further: a library that lists only k_platform may not include a k_engine
            // header, even if k_platform lists k_engine.
            if (!target || *target == *owner || library.deps.count(*target) > 0) {
                continue;
            }
            found.push_back({"src/" + rel + ":" + std::to_string(number),
                             "includes \"" + header + "\" of " + *target + ", which " + *owner +
                                 " does not list in DEPS (src/" + library.folder + "/CMakeLists.txt)"});
        }
    }
    return found;
}

std::optional<std::string> FindCycle(const Libraries& libraries) {
    // unseen comes first because marks[...] creates a missing entry with the value zero.
    enum class Mark { unseen, onPath, done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::optional<std::string> cycle;
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        marks[name] = Mark::onPath;
        path.push_back(name);
        for (const std::string& dep : libraries.at(name).deps) {
            // Once a cycle is found the open calls only run out their loops. A dependency that is
            // not declared is passed over, as libraries.at() would throw on it.
            if (cycle || libraries.count(dep) == 0) {
                continue;
            }
            // A dependency still on the path closes a cycle, which starts where it stands there:
            // with the path a, b, c and c using b, the text is "b -> c -> b", without a.
            if (marks[dep] == Mark::onPath) {
                std::string text;
                for (auto it = std::find(path.begin(), path.end(), dep); it != path.end(); ++it) {
                    text += *it + " -> ";
                }
                cycle = text + dep;
            } else if (marks[dep] == Mark::unseen) {
                visit(dep);
            }
        }
        path.pop_back();
        // A finished library is not visited again, since everything it reaches has been walked
        // already.
        marks[name] = Mark::done;
    };
    for (const auto& [name, library] : libraries) {
        if (!cycle && marks[name] == Mark::unseen) {
            visit(name);
        }
    }
    return cycle;
}

DocumentedGraph ParseDocumentedGraph(const std::string& architectureText) {
    std::vector<std::vector<std::string>> blocks;
    std::istringstream lines(
        architectureText.substr(std::min(architectureText.find("## Layers"), architectureText.size())));
    bool inBlock = false;
    // Reading ends when the second block closes, so later blocks are left alone.
    for (std::string line; (blocks.size() < 2 || inBlock) && std::getline(lines, line);) {
        if (line.rfind("```", 0) == 0) {
            if (!inBlock) {
                blocks.emplace_back();
            }
            inBlock = !inBlock;
        } else if (inBlock) {
            blocks.back().push_back(line);
        }
    }
    DocumentedGraph graph;
    if (blocks.size() < 2) {
        return graph;
    }
    const std::vector<std::string>& diagram = blocks[0];
    for (size_t i = 0; i < diagram.size(); ++i) {
        std::istringstream words(diagram[i]);
        for (std::string name; words >> name;) {
            // Rows count from the bottom: in a diagram of three lines the first gets 2 and the
            // last 0. A blank line inside the block counts as a row too.
            graph.row["k_" + name] = static_cast<int>(diagram.size() - 1 - i);
        }
    }
    Library* current = nullptr;
    bool inUses = false;
    for (const std::string& line : blocks[1]) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(line[0]))) {
            // The pointer stays valid while more libraries are added, because a map does not move
            // its entries.
            current = &graph.listed["k_" + first];
            current->name = "k_" + first;
            current->folder = first;
            inUses = false;
            continue;
        }
        // Indented lines before "uses" belong to the description. After it, each indented line
        // goes on with the list until the next unindented one, and its first word is then a
        // dependency itself.
        if (!current || (first != "uses" && !inUses)) {
            continue;
        }
        inUses = true;
        std::vector<std::string> deps;
        if (first != "uses") {
            deps.push_back(first);
        }
        for (std::string dep; words >> dep;) {
            deps.push_back(dep);
        }
        for (const std::string& dep : deps) {
            if (dep != "nothing") {
                current->deps.insert("k_" + dep);
            }
        }
    }
    return graph;
}

std::vector<std::string> CompareWithDocs(const Libraries& declared, const DocumentedGraph& documented) {
    const auto join = [](const std::set<std::string>& names) {
        std::string text;
        for (const std::string& name : names) {
            text += " " + name;
        }
        return text.empty() ? std::string(" nothing") : text;
    };
    std::vector<std::string> found;
    for (const auto& [name, library] : declared) {
        const auto listed = documented.listed.find(name);
        if (listed == documented.listed.end()) {
            found.push_back(name + " is not in the list of libraries");
        } else if (listed->second.deps != library.deps) {
            found.push_back(name + " uses" + join(library.deps) + ", the list says" +
                            join(listed->second.deps));
        }
        const auto row = documented.row.find(name);
        if (row == documented.row.end()) {
            found.push_back(name + " is not in the diagram");
            continue;
        }
        // A library that uses nothing belongs in row 0, and one that uses libraries in rows 0 and
        // 2 belongs in row 3. A dependency missing from the diagram does not count.
        int expected = 0;
        for (const std::string& dep : library.deps) {
            if (const auto depRow = documented.row.find(dep); depRow != documented.row.end()) {
                expected = std::max(expected, depRow->second + 1);
            }
        }
        if (row->second != expected) {
            found.push_back(name + " is drawn in row " + std::to_string(row->second) + " from the bottom, " +
                            "one above the highest library it uses is row " + std::to_string(expected));
        }
    }
    // The loop above starts from the declared libraries, so names that only the list has need this
    // second pass.
    for (const auto& [name, library] : documented.listed) {
        if (declared.count(name) == 0) {
            found.push_back(name + " is listed but no klondike_library declares it");
        }
    }
    return found;
}

}  // namespace layers
