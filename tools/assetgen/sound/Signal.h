#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

// One channel of audio, full scale at +-1.
using Samples = std::vector<float>;

size_t secondsToSamples(double seconds);
double sampleToSeconds(size_t index);

// Adds sound into target starting at a time, growing target when the sound runs past its end.
void mixAt(Samples& target, const Samples& sound, double atSeconds, float gain = 1.0f);

// Adds sound into a loop of fixed length; whatever runs past the end wraps to the start, so the
// loop's last sample flows into its first exactly as any two neighbours do.
void mixWrapped(Samples& loop, const Samples& sound, size_t atSample, float gain = 1.0f);

float peakOf(const Samples& samples);

// Scales all channels together so that the loudest sample sits at the given level.
void scaleToPeak(std::vector<Samples*> channels, double peakDbfs);

// Raised-cosine ramps at both ends, so the sound starts and stops at silence.
void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);

double midiToHz(double note);

}  // namespace assetgen
