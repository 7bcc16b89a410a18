#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/result.h"

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// The loudness of a voice over its sounding time: a linear rise over `attack`, a fall to
// `sustain` over `decay`, held, and a linear fall to silence over the last `release`
// seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0;
    double release = 0.02;
};

// One layer of an effect: a wave whose frequency sweeps linearly from `from` to `to` Hz
// between `start` and `start + length` seconds. Noise changes value at twice its frequency,
// so a lower frequency is a darker noise. `smooth` (0..1, 1 = off) is a one-pole low-pass
// given by its coefficient.
struct EffectVoice {
    Wave wave = Wave::Sine;
    double from = 440, to = 440;
    double volume = 0.5;
    double start = 0;
    double length = -1;  // to the end of the clip
    double duty = 0.5;   // square only
    double smooth = 1;
    Envelope envelope;
};

// One line of a music pattern: one token per step ("C4", "F#3", "Bb5"; "-" holds the note
// before, "." is a rest). A line shorter than the longest repeats.
struct MusicTrack {
    Wave wave = Wave::Square;
    double volume = 0.3;
    double duty = 0.5;
    double smooth = 1;
    Envelope envelope;
    std::vector<std::string> steps;
};

// A clip to render: an effect (mono, `seconds` long, from its voices) or a music loop (mono at
// 22,050 Hz, as long as its longest track's steps at `tempo` beats a minute).
struct Recipe {
    std::string name;
    std::string file;  // the recipe file it came from, for messages
    bool music = false;
    double seconds = 0.3;
    double volume = 0.8;
    int sampleRate = 22050;
    uint32_t seed = 1;
    std::vector<EffectVoice> voices;
    double tempo = 120;
    int stepsPerBeat = 2;
    std::vector<MusicTrack> tracks;
};

// The recipes of one file ({"clips": [...]}); errors name the file, the clip and the field.
engine::Result<std::vector<Recipe>> LoadRecipes(const std::filesystem::path& file);
// Every "*.json" of the folder, in file-name order; names must be unique across files.
engine::Result<std::vector<Recipe>> LoadRecipeFolder(const std::filesystem::path& folder);

// The clip as a 16-bit mono WAV file. The same recipe gives the same bytes on every machine:
// only additions, multiplications and divisions of doubles, compiled without contraction, an
// own sine table and an own random source.
std::vector<uint8_t> RenderWav(const Recipe& recipe);
// The samples alone.
std::vector<int16_t> Render(const Recipe& recipe);

}  // namespace synth
