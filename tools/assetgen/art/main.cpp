// assetgen_art: draws the game's artwork. Usage: assetgen_art ART_DIR DATA_DIR [THREADS]
#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "assetgen/art/ArtSet.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: assetgen_art ART_DIR DATA_DIR [THREADS]\n";
        // Exit code 2 means wrong arguments; a failure while drawing gives 1.
        return 2;
    }
    // Text that is not a number becomes 0 in atoi and is raised to 1, as are negative counts;
    // without the argument two threads are used.
    const int threads = argc == 4 ? std::max(1, std::atoi(argv[3])) : 2;
    // A steady clock keeps the reported duration unaffected by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    try {
        art::WriteArt(argv[1], argv[2], threads);
    } catch (const std::exception& error) {
        std::cerr << "assetgen_art: " << error.what() << "\n";
        return 1;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "assetgen_art: drawn in " << seconds << " s on " << threads << " threads\n";
    return 0;
}
