#include "LayerMap.h"

#include <algorithm>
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
        const std::string prefix = library.folder + "/";
        if (path.rfind(prefix, 0) == 0 && prefix.size() > longest) {
            owner = name;
            longest = prefix.size();
        }
    }
    return owner;
}

std::vector<Violation> CheckIncludes(const Libraries& libraries, const std::filesystem::path& srcRoot) {
    static const std::regex include(R"re(^\s*#\s*include\s*["<]([^">]+)[">])re");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(srcRoot)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());

    std::vector<Violation> found;
    for (const auto& file : files) {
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
    enum class Mark { unseen, onPath, done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::optional<std::string> cycle;
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        marks[name] = Mark::onPath;
        path.push_back(name);
        for (const std::string& dep : libraries.at(name).deps) {
            if (cycle || libraries.count(dep) == 0) {
                continue;
            }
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
        marks[name] = Mark::done;
    };
    for (const auto& [name, library] : libraries) {
        if (!cycle && marks[name] == Mark::unseen) {
            visit(name);
        }
    }
    return cycle;
}

}  // namespace layers
