#pragma once
// Building blocks for the game's sounds, all synthesised (no sound files): gunshots, mechanical
// clicks and clacks, interface blips, jingles and a looping music track. Deterministic: the same
// recipe always gives the same samples.
#include <vector>

namespace engine {

struct GunshotRecipe {
    float seconds = 0.35f;     // whole clip
    float bangDecay = 0.04f;   // seconds for the noise burst to fall by e
    float brightness = 0.5f;   // 0 dull .. 1 bright (low-pass of the burst)
    float thumpHz = 90.0f;     // body of the shot, falling in pitch
    float thumpGain = 0.6f;
    float crackGain = 0.5f;    // the sharp first milliseconds
    float tailGain = 0.25f;    // the room's echo
    float tailDecay = 0.18f;
};

struct Hit {
    float time = 0;   // seconds into the clip
    float pitch = 1;  // 1 = a mid-sized metal part
    float gain = 1;
};

// A note of a melody: semitones above A4 (440 Hz), start and length in beats.
struct Note {
    float semitone = 0;
    float beat = 0;
    float beats = 1;
};

struct MusicRecipe {
    float bpm = 112;
    int bars = 8;                       // 4 beats each; the loop is bars * 4 beats long
    std::vector<float> chordRoots;      // semitones above A2, one per bar (repeats)
    bool minor = true;
    float drums = 1;                    // 0 none .. 1 full kit
    float lead = 1;                     // the arpeggio's loudness
};

class SoundSynth {
public:
    static std::vector<float> Gunshot(const GunshotRecipe& recipe, int rate);
    // Metal parts knocking (magazine out and in, the slide, the pump).
    static std::vector<float> Mechanical(const std::vector<Hit>& hits, float seconds, int rate);
    static std::vector<float> Blip(float hz, float seconds, int rate);
    static std::vector<float> Melody(const std::vector<Note>& notes, float bpm, int rate);
    static std::vector<float> Music(const MusicRecipe& recipe, int rate);
    static float MusicSeconds(const MusicRecipe& recipe) { return float(recipe.bars * 4) * 60.0f / recipe.bpm; }
    static float MelodySeconds(const std::vector<Note>& notes, float bpm);
};

} // namespace engine
