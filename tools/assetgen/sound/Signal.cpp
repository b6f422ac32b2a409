/*
 * Works on plain sample buffers: converts times to sample indexes, mixes sounds together, and sets
 * levels and edges. Mixing adds without clamping, so a sum may pass full scale until scaleToPeak
 * brings it down.
 */
#include "assetgen/sound/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

// Negative times become 0, because a negative value cast to size_t would not give a usable index;
// 0.12 s gives 5292.
size_t secondsToSamples(double seconds) {
    return static_cast<size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

double sampleToSeconds(size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

void mixAt(Samples& target, const Samples& sound, double atSeconds, float gain) {
    size_t start = secondsToSamples(atSeconds);
    if (target.size() < start + sound.size())
        target.resize(start + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i)
        target[start + i] += gain * sound[i];
}

void mixWrapped(Samples& loop, const Samples& sound, size_t atSample, float gain) {
    if (loop.empty())
        return;
    // The modulo lets a sound longer than the loop wrap several times: in a loop of 100, sample
    // 250 of a sound placed at 10 lands on 60.
    for (size_t i = 0; i < sound.size(); ++i)
        loop[(atSample + i) % loop.size()] += gain * sound[i];
}

float peakOf(const Samples& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void scaleToPeak(std::vector<Samples*> channels, double peakDbfs) {
    float peak = 0.0f;
    for (const Samples* channel : channels)
        peak = std::max(peak, peakOf(*channel));
    // Silent or empty channels stay as they are, since dividing by a zero peak would give no
    // finite gain.
    if (peak <= 0.0f)
        return;
    float gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / peak);
    for (Samples* channel : channels)
        for (float& s : *channel)
            s *= gain;
}

void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
    auto ramp = [](size_t i, size_t length) {
        return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / length));
    };
    size_t fadeIn = std::min(samples.size(), secondsToSamples(fadeInSeconds));
    for (size_t i = 0; i < fadeIn; ++i)
        samples[i] *= ramp(i, fadeIn);
    // Indexing back from the end makes the very last sample 0; in a short sound the two fades
    // overlap and multiply.
    size_t fadeOut = std::min(samples.size(), secondsToSamples(fadeOutSeconds));
    for (size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= ramp(i, fadeOut);
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace assetgen
