/*
 * Synthesises each effect sample by sample from sines and filtered noise. A voice sizes its buffer
 * from its duration, then multiplies the raw tone by strike for the onset and decay and by swell
 * for the ending. The hold and release given to swell add up to the buffer's length, so the level
 * reaches zero just as the samples run out. Oscillators, noise and filters are local to a call and
 * keep their state from one sample to the next.
 */
#include "assetgen/sound/Instruments.h"

#include <array>
#include <cmath>
#include <numbers>

#include "assetgen/sound/Envelopes.h"
#include "assetgen/sound/Filters.h"
#include "assetgen/sound/Oscillators.h"

namespace assetgen {

namespace {

// One sine of a struck body: ratio multiplies the base pitch, and decayScale multiplies the
// voice's decay time.
struct Partial {
    double ratio;
    double amplitude;
    double decayScale;
};

}  // namespace

Samples cardSlide(double seconds, double startHz, double endHz, uint32_t seed) {
    Noise noise(seed);
    StateVariableFilter body(1.2);
    StateVariableFilter air(0.7);
    Samples out(secondsToSamples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = sampleToSeconds(i);
        double progress = t / seconds;
        // The glide is even in pitch, not in hertz: from 1000 to 4000 Hz the halfway point is
        // 2000. Both ends must be above zero.
        double centre = startHz * std::pow(endHz / startHz, progress);
        float white = noise.next();
        float band = body.process(white, centre).bandPass;
        float hiss = air.process(white, 7000.0).highPass;
        // The tiny swell attack leaves the onset to strike; swell is here for the 30 ms fade at
        // the end.
        float level = strike(t, 0.012, 0.45 * seconds) * swell(t, 1e-4, seconds - 0.03, 0.03);
        out[i] = level * (band + 0.15f * hiss);
    }
    return out;
}

Samples woodKnock(double baseHz, double decaySeconds, uint32_t seed) {
    constexpr std::array<Partial, 3> kModes{{{1.0, 1.0, 1.0}, {2.57, 0.35, 0.5}, {4.1, 0.12, 0.3}}};
    // After six time constants the slowest mode has fallen to about 0.25 percent, so little is
    // left to fade.
    double seconds = 6.0 * decaySeconds;
    std::array<SineOscillator, kModes.size()> modes{};
    Noise noise(seed);
    StateVariableFilter dull(0.7);
    Samples out(secondsToSamples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = sampleToSeconds(i);
        // Pitch starts 25 percent high and is about 9 percent high after 8 ms; all modes share the
        // factor, so their ratios hold.
        double drop = 1.0 + 0.25 * std::exp(-t / 0.008);
        float sum = 0.0f;
        for (size_t m = 0; m < kModes.size(); ++m)
            sum += static_cast<float>(kModes[m].amplitude) *
                   strike(t, 0.0015, decaySeconds * kModes[m].decayScale) *
                   modes[m].next(baseHz * kModes[m].ratio * drop);
        float tap = 0.5f * strike(t, 0.0005, 0.004) * dull.process(noise.next(), 1200.0).lowPass;
        out[i] = (sum + tap) * swell(t, 1e-4, seconds - 0.02, 0.02);
    }
    return out;
}

Samples bell(double hz, double seconds) {
    constexpr std::array<Partial, 4> kPartials{
        {{1.0, 1.0, 1.0}, {2.0, 0.3, 0.55}, {3.0, 0.1, 0.35}, {4.2, 0.04, 0.2}}};
    // Each partial needs an oscillator of its own, as they all run at different pitches.
    std::array<SineOscillator, kPartials.size()> partials{};
    Samples out(secondsToSamples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = sampleToSeconds(i);
        float sum = 0.0f;
        // For a bell of 2 seconds the decay times are 0.6, 0.33, 0.21 and 0.12 s, so the tone ends
        // close to a pure sine.
        for (size_t p = 0; p < kPartials.size(); ++p)
            sum += static_cast<float>(kPartials[p].amplitude) *
                   strike(t, 0.002, 0.3 * seconds * kPartials[p].decayScale) *
                   partials[p].next(hz * kPartials[p].ratio);
        out[i] = sum * swell(t, 1e-4, 0.75 * seconds, 0.25 * seconds);
    }
    return out;
}

Samples thud(double hz, double seconds) {
    SineOscillator fundamental;
    SineOscillator overtone;
    Samples out(secondsToSamples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = sampleToSeconds(i);
        // Starts at 1.6 times hz and settles within a few hundredths of a second: 50 Hz begins at
        // 80 and is near 61 after 15 ms.
        double pitch = hz * (1.0 + 0.6 * std::exp(-t / 0.015));
        float tone = fundamental.next(pitch) + 0.2f * overtone.next(2.0 * pitch);
        out[i] = tone * strike(t, 0.004, 0.25 * seconds) * swell(t, 1e-4, 0.7 * seconds, 0.3 * seconds);
    }
    return out;
}

Samples tick(double hz, double seconds) {
    SineOscillator tone;
    Noise noise(7);
    StateVariableFilter crisp(0.7);
    Samples out(secondsToSamples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = sampleToSeconds(i);
        float body = strike(t, 0.0008, 0.005) * tone.next(hz);
        // The noise edge dies over three times faster than the tone, so it only colours the onset.
        float edge = 0.2f * strike(t, 0.0003, 0.0015) * crisp.process(noise.next(), 4000.0).highPass;
        out[i] = (body + edge) * swell(t, 1e-4, 0.6 * seconds, 0.4 * seconds);
    }
    return out;
}

Samples riffle(double seconds, int slaps, uint32_t seed) {
    Noise noise(seed);
    // The hiss gets a different seed from the slaps, which draw on their own noise below.
    Samples out = cardSlide(seconds, 1500.0, 2500.0, seed + 1);
    for (float& s : out)
        s *= 0.25f;
    double spread = 0.85 * seconds;
    for (int k = 0; k < slaps; ++k) {
        // Slaps sit in the middle of equal slots: four give 0.125, 0.375, 0.625 and 0.875. With no
        // slaps the loop is skipped and only the hiss remains.
        double share = (k + 0.5) / slaps;
        // The random shift is divided by slaps too, so it shrinks along with the slots.
        double at = spread * (share + 0.3 * (noise.uniform() - 0.5) / slaps);
        double centre = 2500.0 + 2000.0 * noise.uniform();
        double decay = 0.004 + 0.003 * noise.uniform();
        // Share lies strictly between 0 and 1, so the sine is positive and the root is defined.
        // The factor is 0.62 at share 0.125 and 1 in the middle.
        float gain =
            static_cast<float>((0.7 + 0.3 * noise.uniform()) * std::sqrt(std::sin(std::numbers::pi * share)));
        StateVariableFilter paper(2.0);
        Samples slap(secondsToSamples(8.0 * decay));
        for (size_t i = 0; i < slap.size(); ++i) {
            double t = sampleToSeconds(i);
            // Timing, tone and paper noise all come from one generator, so an added or reordered
            // draw changes every later slap.
            slap[i] = strike(t, 0.0005, decay) * paper.process(noise.next(), centre).bandPass *
                      swell(t, 1e-4, 6.0 * decay, 2.0 * decay);
        }
        mixAt(out, slap, at, gain);
    }
    return out;
}

}  // namespace assetgen
