// assetgen: writes the game's generated data files (one generator per kind of asset) into a folder.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "assetgen/sound/SoundSet.h"

namespace {

constexpr int kUsageError = 2;

struct Generator {
    const char* name;
    const char* what;
    void (*write)(const std::filesystem::path& folder);
};

// Both the usage text and the lookup in main walk this table, so a new row is enough to add a
// generator.
const Generator kGenerators[] = {
    {"sounds", "the sound effects and the music loop", assetgen::writeSounds},
};

int usage() {
    std::cerr << "usage: assetgen GENERATOR OUTDIR\n";
    for (const Generator& generator : kGenerators)
        std::cerr << "  " << generator.name << "  " << generator.what << "\n";
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return usage();
    // Held as a std::string so that the comparison below looks at the characters and not at
    // pointers.
    const std::string name = argv[1];
    for (const Generator& generator : kGenerators) {
        if (name != generator.name)
            continue;
        try {
            generator.write(argv[2]);
            return 0;
        } catch (const std::exception& error) {
            std::cerr << "assetgen " << name << ": " << error.what() << "\n";
            // A generator that throws ends the run with 1, which lets a calling script tell it
            // from the 2 of a usage error.
            return 1;
        }
    }
    std::cerr << "assetgen: unknown generator '" << name << "'\n";
    return usage();
}
