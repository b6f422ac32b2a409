// artsheet: renders the artwork through the game's own drawing into contact sheets (PNG):
// a table in play, the 52 faces of each style, the 20 backs, the 39 backgrounds and the
// interface pictures. Usage: artsheet OUTDIR
#include <filesystem>
#include <iostream>
#include <string>

#include "artsheet/Sheets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: artsheet OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    return artsheet::WriteAllSheets(out) ? 0 : 1;
}
