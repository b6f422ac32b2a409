#pragma once

#include <cstdint>

#include "assetgen/sound/Signal.h"

namespace assetgen {

// The voices the effects are built from. Each starts and ends at silence on its own.

// A card sliding over felt: band-passed noise whose centre glides from startHz to endHz.
Samples cardSlide(double seconds, double startHz, double endHz, uint32_t seed);

// A soft knock on wood: a few body modes with a quick drop in pitch and a dull tap at the onset.
Samples woodKnock(double baseHz, double decaySeconds, uint32_t seed);

// A clear, glassy bell: mostly harmonic partials, the higher ones fading sooner.
Samples bell(double hz, double seconds);

// A low, padded thump.
Samples thud(double hz, double seconds);

// A tiny dry tick.
Samples tick(double hz, double seconds);

// Cards riffled together: many short paper slaps over a soft hiss.
Samples riffle(double seconds, int slaps, uint32_t seed);

}  // namespace assetgen
