/*
 * Holds the effects' file names, built on the first call and kept, and derives the short names
 * from them.
 */
#include "audio/EffectTable.h"

namespace audio {

const std::vector<std::string>& EffectFiles() {
    static const std::vector<std::string> files = {
        "g_victory.wav",       "se_achievement.wav",   "se_btnclick.wav", "se_drawcard1.wav",
        "se_drawcard3.wav",    "se_errowcard.wav",     "se_newdeal.wav",  "se_placecard.wav",
        "se_placewincard.wav", "se_resetdeckcard.wav", "ui_getgift.mp3",
    };
    return files;
}

std::string ShortName(const std::string& file) {
    // Cuts at the last dot; a name without one stays whole.
    return file.substr(0, file.rfind('.'));
}

}  // namespace audio
