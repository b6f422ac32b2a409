/*
 * Builds each effect by layering instrument sounds into one buffer at chosen start times, and
 * lists the recipes with a file name and a peak level. Gains inside a recipe set only the balance
 * between its layers, since the final loudness comes from the listed peak. mixAt grows the buffer
 * as needed, so a recipe can start empty and add its layers in any order.
 */
#include "assetgen/sound/SoundEffects.h"

#include <array>

#include "assetgen/sound/Instruments.h"

namespace assetgen {

namespace {

// Notes of the victory phrase and the sparkles, C major pentatonic upwards.
constexpr std::array<double, 8> kSparkleNotes{84, 86, 88, 91, 93, 96, 98, 100};

Samples victory() {
    Samples out;
    constexpr std::array<double, 4> kArpeggio{72, 76, 79, 84};
    for (size_t i = 0; i < kArpeggio.size(); ++i)
        mixAt(out, bell(midiToHz(kArpeggio[i]), 0.9), 0.12 * static_cast<double>(i), 0.8f);
    // The chord and the knock share the start time 0.55 s, after the last arpeggio note has begun
    // at 0.36 s.
    for (double note : {79.0, 84.0, 88.0})
        mixAt(out, bell(midiToHz(note), 1.5), 0.55, 0.55f);
    mixAt(out, woodKnock(130.0, 0.05, 11), 0.55, 0.5f);
    return out;
}

Samples achievement() {
    Samples out;
    // Gain falls from 1.0 to 0.58 over the eight notes; the last starts at 0.315 s, ahead of the
    // closing pair at 0.4 s.
    for (size_t i = 0; i < kSparkleNotes.size(); ++i)
        mixAt(out, bell(midiToHz(kSparkleNotes[i]), 0.45), 0.045 * static_cast<double>(i),
              1.0f - 0.06f * static_cast<float>(i));
    mixAt(out, bell(midiToHz(96), 0.7), 0.4, 0.6f);
    mixAt(out, bell(midiToHz(100), 0.7), 0.4, 0.4f);
    return out;
}

Samples buttonClick() {
    return tick(1500.0, 0.03);
}

Samples drawOne() {
    return cardSlide(0.12, 4200.0, 1800.0, 21);
}

Samples drawThree() {
    Samples out;
    mixAt(out, cardSlide(0.09, 4400.0, 2000.0, 31), 0.0);
    mixAt(out, cardSlide(0.09, 4000.0, 1900.0, 32), 0.055, 0.9f);
    mixAt(out, cardSlide(0.09, 4200.0, 1700.0, 33), 0.11, 0.85f);
    return out;
}

Samples wrongCard() {
    Samples out;
    mixAt(out, thud(95.0, 0.16), 0.0);
    mixAt(out, thud(82.0, 0.18), 0.13, 0.8f);
    return out;
}

Samples newDeal() {
    return riffle(0.7, 28, 41);
}

Samples placeCard() {
    return woodKnock(190.0, 0.022, 51);
}

Samples placeOnFoundation() {
    // The knock is the base layer at full gain, and the bells join it 5 ms and 45 ms later.
    Samples out = woodKnock(220.0, 0.02, 61);
    mixAt(out, bell(midiToHz(88), 0.55), 0.005, 0.7f);
    mixAt(out, bell(midiToHz(95), 0.5), 0.045, 0.35f);
    return out;
}

Samples resetDeck() {
    Samples out = riffle(0.35, 12, 71);
    mixAt(out, cardSlide(0.22, 1600.0, 3800.0, 72), 0.12, 0.5f);
    return out;
}

Samples gift() {
    Samples out;
    mixAt(out, bell(midiToHz(79), 0.6), 0.0, 0.8f);
    for (double note : {84.0, 88.0, 91.0})
        mixAt(out, bell(midiToHz(note), 1.0), 0.16, 0.5f);
    // The sparkles begin while the chord from 0.16 s is under way, the last of them at 0.3 + 7 *
    // 0.035 = 0.545 s.
    for (size_t i = 0; i < kSparkleNotes.size(); ++i)
        mixAt(out, bell(midiToHz(kSparkleNotes[i]), 0.3), 0.3 + 0.035 * static_cast<double>(i), 0.3f);
    return out;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. It holds function pointers, so no sound is made until make is called.
const std::vector<SoundEffect>& soundEffects() {
    static const std::vector<SoundEffect> kEffects{
        {"g_victory.wav", -3.0, victory},
        {"se_achievement.wav", -4.0, achievement},
        {"se_btnclick.wav", -9.0, buttonClick},
        {"se_drawcard1.wav", -7.0, drawOne},
        {"se_drawcard3.wav", -7.0, drawThree},
        {"se_errowcard.wav", -5.0, wrongCard},
        {"se_newdeal.wav", -7.0, newDeal},
        {"se_placecard.wav", -5.0, placeCard},
        {"se_placewincard.wav", -4.0, placeOnFoundation},
        {"se_resetdeckcard.wav", -7.0, resetDeck},
        {"ui_getgift.mp3", -3.0, gift},
    };
    return kEffects;
}

}  // namespace assetgen
