/*
 * Renders the score tables into a stereo loop. Each note becomes a separate mono buffer, which is
 * added at its beat position with wrap-around. Pads and bass go straight into the two channels,
 * while the melody collects in a buffer of its own because the echoes are made from it alone. The
 * echoes therefore have to wait until the last melody note is in. They wrap around the same
 * length, so they cross the loop point as well.
 */
#include "assetgen/sound/Music.h"

#include <array>
#include <cmath>

#include "assetgen/sound/Envelopes.h"
#include "assetgen/sound/Oscillators.h"

namespace assetgen {

namespace {

// 80 beats a minute gives a whole number of samples per beat.
constexpr size_t kSamplesPerBeat = kSampleRate * 60 / 80;
constexpr int kBeatsPerChord = 8;

// Pitches are MIDI note numbers, converted by midiToHz when the note is rendered; 60 is middle C.
struct Chord {
    std::array<double, 4> pad;
    double bass;
};

// C - Am7 - Fmaj7 - G6 - Em7 - Am7 - Dm7 - G7sus4, which leads back to C at the loop.
constexpr std::array<Chord, 8> kChords{{
    {{60, 64, 67, 71}, 36},
    {{57, 60, 64, 67}, 45},
    {{53, 57, 60, 64}, 41},
    {{55, 59, 62, 64}, 43},
    {{52, 55, 59, 62}, 40},
    {{57, 60, 64, 67}, 45},
    {{53, 57, 60, 62}, 38},
    {{55, 60, 62, 65}, 43},
}};

// The chord field is an index into kChords and sets the starting point; beats is the held length,
// to which the voice adds its release.
struct Note {
    int chord;
    double beat;  // within the chord
    double beats;
    double pitch;
};

// Within each chord the lengths add up to 8 beats, so the line has neither gaps nor overlapping
// holds. The last note starts on beat 63 of 64, and its release wraps to the start.
constexpr std::array<Note, 30> kMelody{{
    {0, 0, 2, 76}, {0, 2, 1, 79}, {0, 3, 3, 76}, {0, 6, 2, 74}, {1, 0, 3, 72}, {1, 3, 1, 74},
    {1, 4, 4, 76}, {2, 0, 2, 81}, {2, 2, 2, 79}, {2, 4, 3, 77}, {2, 7, 1, 76}, {3, 0, 4, 74},
    {3, 4, 2, 71}, {3, 6, 2, 74}, {4, 0, 2, 79}, {4, 2, 1, 76}, {4, 3, 3, 74}, {4, 6, 2, 71},
    {5, 0, 3, 72}, {5, 3, 1, 76}, {5, 4, 4, 79}, {6, 0, 2, 77}, {6, 2, 2, 76}, {6, 4, 2, 74},
    {6, 6, 2, 72}, {7, 0, 3, 72}, {7, 3, 1, 74}, {7, 4, 2, 74}, {7, 6, 1, 71}, {7, 7, 1, 67},
}};

// The cast forces a floating-point division; the result is 0.75 s.
constexpr double kBeatSeconds = static_cast<double>(kSamplesPerBeat) / kSampleRate;

// Chord 2, beat 7 is beat 23 of the loop. Rounding happens once on the absolute position, so
// errors do not add up from note to note.
size_t beatToSample(int chord, double beat) {
    return static_cast<size_t>(std::llround((chord * kBeatsPerChord + beat) * kSamplesPerBeat));
}

// An octave has 1200 cents, so 6 cents raise 440 Hz to about 441.5.
double cents(double hz, double detune) {
    return hz * std::pow(2.0, detune / 1200.0);
}

// A soft additive pad voice: a few quiet harmonics, a slow swell in and a long release.
Samples padVoice(double hz, double holdSeconds) {
    constexpr std::array<double, 4> kHarmonics{1.0, 0.3, 0.12, 0.05};
    constexpr double kAttack = 1.8;
    constexpr double kRelease = 2.5;
    std::array<SineOscillator, kHarmonics.size()> harmonics{};
    // The release comes on top of the hold: a 6 s chord gives 8.5 s of sound, and its last 2.5 s
    // overlap the next chord's slow rise.
    Samples out(secondsToSamples(holdSeconds + kRelease));
    for (size_t i = 0; i < out.size(); ++i) {
        float sum = 0.0f;
        for (size_t h = 0; h < kHarmonics.size(); ++h)
            sum += static_cast<float>(kHarmonics[h]) * harmonics[h].next(hz * static_cast<double>(h + 1));
        out[i] = sum * swell(sampleToSeconds(i), kAttack, holdSeconds, kRelease);
    }
    return out;
}

// A mellow electric-piano-like key: the fundamental rings, the overtones fade quickly.
Samples keyVoice(double hz, double holdSeconds) {
    constexpr double kRelease = 0.5;
    SineOscillator fundamental;
    SineOscillator second;
    SineOscillator third;
    Samples out(secondsToSamples(holdSeconds + kRelease));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = sampleToSeconds(i);
        // Overtones have shorter decays than the fundamental, 0.3 and 0.12 s against 1.2, so the
        // tone grows purer as it rings.
        float tone = strike(t, 0.012, 1.2) * fundamental.next(hz) +
                     0.25f * strike(t, 0.008, 0.3) * second.next(2 * hz) +
                     0.06f * strike(t, 0.005, 0.12) * third.next(3 * hz);
        out[i] = tone * swell(t, 1e-4, holdSeconds, kRelease);
    }
    return out;
}

// Strike makes the note fade while it is held, and swell then closes it over the release.
Samples bassVoice(double hz, double holdSeconds) {
    constexpr double kRelease = 0.4;
    SineOscillator fundamental;
    SineOscillator second;
    Samples out(secondsToSamples(holdSeconds + kRelease));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = sampleToSeconds(i);
        float tone = fundamental.next(hz) + 0.25f * second.next(2 * hz);
        out[i] = tone * strike(t, 0.03, 2.0) * swell(t, 1e-4, holdSeconds, kRelease);
    }
    return out;
}

// A feedback echo on the circle: after two laps what is left of the first lap's silence is
// far below one bit.
Samples circularEcho(const Samples& dry, size_t delay, float feedback) {
    Samples wet(dry.size(), 0.0f);
    // On the first lap the earliest samples read a tail that is still zero. The second lap
    // overwrites them using the tail the first one left. Adding the size before subtracting delay
    // keeps the unsigned index from going below zero: size 10, delay 3 and i 1 read index 8. Delay
    // must not exceed the size.
    for (int lap = 0; lap < 2; ++lap)
        for (size_t i = 0; i < dry.size(); ++i)
            wet[i] = dry[(i + dry.size() - delay) % dry.size()] +
                     feedback * wet[(i + dry.size() - delay) % dry.size()];
    return wet;
}

}  // namespace

std::vector<Samples> musicLoop() {
    // Eight chords of eight beats make 64 beats, or 48 s.
    const size_t length = kChords.size() * kBeatsPerChord * kSamplesPerBeat;
    Samples left(length, 0.0f);
    Samples right(length, 0.0f);
    Samples melody(length, 0.0f);
    const double chordSeconds = kBeatsPerChord * kBeatSeconds;

    for (int c = 0; c < static_cast<int>(kChords.size()); ++c) {
        const Chord& chord = kChords[static_cast<size_t>(c)];
        for (double note : chord.pad) {
            double hz = midiToHz(note);
            // Left is tuned 6 cents down and right 6 up; the small difference between the ears
            // makes the pad sound wide.
            mixWrapped(left, padVoice(cents(hz, -6.0), chordSeconds), beatToSample(c, 0), 0.11f);
            mixWrapped(right, padVoice(cents(hz, 6.0), chordSeconds), beatToSample(c, 0), 0.11f);
        }
        // Held for 3.5 beats plus 0.4 s of release, a bass note lasts 3.025 s and so just reaches
        // into the next one, 3 s later.
        for (double beat : {0.0, 4.0}) {
            Samples bass = bassVoice(midiToHz(chord.bass), 3.5 * kBeatSeconds);
            mixWrapped(left, bass, beatToSample(c, beat), 0.3f);
            mixWrapped(right, bass, beatToSample(c, beat), 0.3f);
        }
    }
    for (const Note& note : kMelody)
        mixWrapped(melody, keyVoice(midiToHz(note.pitch), note.beats * kBeatSeconds),
                   beatToSample(note.chord, note.beat));

    // The delays are three quarters of a beat on the left and one and a half on the right, so
    // repeats stay in rhythm and alternate between the sides. Multiplying before dividing keeps
    // the integer arithmetic from dropping a fraction early.
    Samples echoLeft = circularEcho(melody, kSamplesPerBeat * 3 / 4, 0.3f);
    Samples echoRight = circularEcho(melody, kSamplesPerBeat * 3 / 2, 0.25f);
    for (size_t i = 0; i < length; ++i) {
        // The echo buffers hold only delayed sound, so the direct melody is added separately,
        // equally loud on both sides.
        left[i] += 0.3f * melody[i] + 0.12f * echoLeft[i];
        right[i] += 0.3f * melody[i] + 0.1f * echoRight[i];
    }
    return {left, right};
}

}  // namespace assetgen
