/*
 * Computes sound clips as one-channel float samples at the caller's rate. Each generator sizes a
 * buffer from a duration, fills it with decaying sines and noise, then scales the whole to a fixed
 * peak, so the gains inside it only set the balance between its layers. All but the music track
 * then get short fades at both ends. Nothing is kept between calls: each noise source is local,
 * seeded from a constant or the recipe.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Xorshift generator: each step mixes the state with shifted copies of itself. A zero state would
// stay zero for good, so a zero seed becomes 1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits fit a float exactly; 0..0xFFFFFF over 0x7FFFFF is 0 to about 2, so the
        // result runs from -1 to about 1.
        return float(state_ & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }

private:
    std::uint32_t state_;
};

float Hz(float semitonesAboveA4) { return 440.0f * std::pow(2.0f, semitonesAboveA4 / 12.0f); }

// Keeps the loudest sample at `peak` so every clip sits at a similar level.
void Normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // An all-zero clip has no peak to scale from and would divide by zero.
    if (top <= 0) return;
    for (float& v : s) v *= peak / top;
}

// A short fade at both ends removes clicks at the cut.
void Edges(std::vector<float>& s, int rate) {
    // Two milliseconds, 88 samples at 44100 Hz, but at most half the clip so the two fades never
    // overlap. With n at 0 the loop is skipped, so g never divides by zero.
    const int n = std::min<int>(int(s.size()) / 2, rate / 500);
    for (int i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        s[size_t(i)] *= g;
        s[s.size() - 1 - size_t(i)] *= g;
    }
}

} // namespace

std::vector<float> SoundSynth::Gunshot(const GunshotRecipe& r, int rate) {
    const int n = int(r.seconds * float(rate));
    std::vector<float> s(size_t(std::max(n, 1)));
    // Seeding from the recipe gives shots with a different thump or decay their own noise, yet
    // repeats it for the same recipe.
    Noise noise(0x9e3779b9u ^ std::uint32_t(r.thumpHz * 131.0f) ^ std::uint32_t(r.bangDecay * 1e5f));
    const float lowpass = 0.05f + 0.9f * std::clamp(r.brightness, 0.0f, 1.0f);
    float filtered = 0, tailFiltered = 0, phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / float(rate);
        const float white = noise.Next();
        filtered += lowpass * (white - filtered);
        tailFiltered += 0.08f * (white - tailFiltered);
        const float bang = filtered * std::exp(-t / std::max(r.bangDecay, 1e-3f));
        const float crack = t < 0.004f ? white * (1.0f - t / 0.004f) : 0.0f;
        // The pitch falls during the shot, so the phase is summed sample by sample. With thumpHz
        // at 90 it starts at 2.5 times that, 225 Hz, and nears 90 with a 15 ms time constant.
        phase += kTwoPi * r.thumpHz * (1.0f + 1.5f * std::exp(-t / 0.015f)) / float(rate);
        const float thump = std::sin(phase) * std::exp(-t / (r.bangDecay * 2.5f + 0.01f));
        const float tail = tailFiltered * std::exp(-t / std::max(r.tailDecay, 1e-3f)) * std::min(1.0f, t / 0.02f);
        s[size_t(i)] = bang + r.crackGain * crack + r.thumpGain * thump + r.tailGain * 4.0f * tail;
    }
    Normalise(s, 0.9f);
    Edges(s, rate);
    return s;
}

std::vector<float> SoundSynth::Mechanical(const std::vector<Hit>& hits, float seconds, int rate) {
    std::vector<float> s(size_t(std::max(int(seconds * float(rate)), 1)), 0.0f);
    Noise noise(0x51ed2701u);
    for (const Hit& h : hits) {
        const int start = int(h.time * float(rate));
        // 60 ms is three time constants of the slowest part (20 ms), which has by then fallen to
        // about 5%.
        const int len = int(0.06f * float(rate));
        const float ring = 2200.0f * h.pitch, body = 700.0f * h.pitch;
        for (int i = 0; i < len && start + i < int(s.size()); ++i) {
            const float t = float(i) / float(rate);
            const float v = noise.Next() * std::exp(-t / 0.004f) + 0.6f * std::sin(kTwoPi * ring * t) * std::exp(-t / 0.012f) +
                            0.5f * std::sin(kTwoPi * body * t) * std::exp(-t / 0.02f);
            s[size_t(start + i)] += h.gain * v;
        }
    }
    Normalise(s, 0.7f);
    Edges(s, rate);
    return s;
}

std::vector<float> SoundSynth::Blip(float hz, float seconds, int rate) {
    std::vector<float> s(size_t(std::max(int(seconds * float(rate)), 1)));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / float(rate);
        s[i] = (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * hz * 2.0f * t)) * std::exp(-t / (seconds * 0.3f));
    }
    Normalise(s, 0.6f);
    Edges(s, rate);
    return s;
}

float SoundSynth::MelodySeconds(const std::vector<Note>& notes, float bpm) {
    float end = 0;
    // Notes may overlap or come in any order, so the latest end counts. Ending at beat 4 at 120
    // bpm gives (4 + 1) * 60 / 120 = 2.5 s.
    for (const Note& n : notes) end = std::max(end, n.beat + n.beats);
    return (end + 1.0f) * 60.0f / bpm; // one beat to ring out
}

std::vector<float> SoundSynth::Melody(const std::vector<Note>& notes, float bpm, int rate) {
    const float beat = 60.0f / bpm;
    std::vector<float> s(size_t(MelodySeconds(notes, bpm) * float(rate)), 0.0f);
    for (const Note& n : notes) {
        const float f = Hz(n.semitone);
        const int start = int(n.beat * beat * float(rate));
        // A note sounds 0.8 beat past its written length; the extra beat in MelodySeconds leaves
        // room for that even after the last one.
        const int len = int((n.beats + 0.8f) * beat * float(rate));
        for (int i = 0; i < len && start + i < int(s.size()); ++i) {
            const float t = float(i) / float(rate);
            const float env = std::min(1.0f, t / 0.01f) * std::exp(-t / (n.beats * beat * 0.7f));
            // A bright, brassy tone: a few odd harmonics.
            const float v = std::sin(kTwoPi * f * t) + 0.4f * std::sin(kTwoPi * 3 * f * t) + 0.2f * std::sin(kTwoPi * 5 * f * t);
            s[size_t(start + i)] += env * v;
        }
    }
    Normalise(s, 0.7f);
    Edges(s, rate);
    return s;
}

std::vector<float> SoundSynth::Music(const MusicRecipe& r, int rate) {
    const float beat = 60.0f / r.bpm;
    const int n = int(MusicSeconds(r) * float(rate));
    std::vector<float> s(size_t(std::max(n, 1)), 0.0f);
    Noise noise(0xa511e9b3u);
    const std::vector<float> roots = r.chordRoots.empty() ? std::vector<float>{0, -4, -7, -2} : r.chordRoots;
    const float third = r.minor ? 3.0f : 4.0f;
    const float steps[4] = {0.0f, third, 7.0f, 12.0f};
    // Pitches change once a bar (chord) or once a sixteenth (arpeggio): work them out only then.
    int lastBar = -1, lastSixteenth = -1;
    float bassHz = 0, padHz[3] = {0, 0, 0}, arpHz = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / float(rate);
        const float beats = t / beat;
        const int bar = int(beats / 4.0f);
        const float inBeat = beats - std::floor(beats);
        // Roots count from A2 but Hz from A4, two octaves up: root 0 becomes -24, or 110 Hz. The
        // list repeats when there are more bars than roots.
        const float root = roots[size_t(bar) % roots.size()] - 24.0f; // A2 region
        const int sixteenth = int(beats * 4.0f);
        if (bar != lastBar) {
            lastBar = bar;
            bassHz = Hz(root - 12.0f);
            for (int k = 0; k < 3; ++k) padHz[k] = Hz(root + 12.0f + steps[k]);
        }
        if (sixteenth != lastSixteenth) {
            lastSixteenth = sixteenth;
            // Walks root, third, fifth and octave once a beat.
            arpHz = Hz(root + 24.0f + steps[sixteenth % 4]);
        }
        // Bass: eighth notes on the root.
        const float eighth = beats * 2.0f - std::floor(beats * 2.0f);
        // eighth is the fraction of the half beat gone by; times beat * 0.5 it is the seconds
        // since this bass note began, so the decay restarts every half beat.
        float v = 0.35f * std::sin(kTwoPi * bassHz * t) * std::exp(-eighth * beat * 0.5f / 0.12f);
        // Pad: the chord, soft.
        for (float hz : padHz) v += 0.06f * std::sin(kTwoPi * hz * t);
        // Arpeggio in sixteenths.
        const float arpPhase = beats * 4.0f - std::floor(beats * 4.0f);
        v += r.lead * 0.12f * (std::sin(kTwoPi * arpHz * t) > 0 ? 1.0f : -1.0f) * std::exp(-arpPhase * beat * 0.25f / 0.05f);
        if (r.drums > 0) {
            const int beatIndex = int(beats) % 4;
            const float tb = inBeat * beat;
            // Kick on every beat, snare on 2 and 4, hats on the off-beats.
            v += r.drums * 0.5f * std::sin(kTwoPi * (55.0f + 90.0f * std::exp(-tb / 0.03f)) * tb) * std::exp(-tb / 0.12f);
            if (beatIndex % 2 == 1) v += r.drums * 0.25f * noise.Next() * std::exp(-tb / 0.08f);
            // Shifting by half a beat makes off zero at beats 0.5, 1.5 and so on, where the hat
            // starts.
            const float off = std::fmod(beats + 0.5f, 1.0f) * beat;
            v += r.drums * 0.06f * noise.Next() * std::exp(-off / 0.02f);
        }
        s[size_t(i)] = v;
    }
    Normalise(s, 0.6f);
    // No edge fade: the end joins the start when the track loops.
    return s;
}

} // namespace engine
