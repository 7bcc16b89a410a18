// Compiled with -ffp-contract=off (see CMakeLists.txt): a fused multiply-add rounds once where
// a multiply and an add round twice, so letting the compiler fuse would change the bytes from
// one machine to the next. Nothing here calls the maths library.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/synth/recipe.h"

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The table has 4096 entries, indexed by the top 12 bits of a 32-bit phase.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// sin(x) for |x| <= pi/2 by its Taylor series to x^17, plenty for 16-bit output.
double TaylorSine(double x) {
    double x2 = x * x, term = x, sum = x;
    for (int n = 1; n <= 8; ++n) {
        // Each term comes from the one before: n = 1 turns x into -x^3/6, and n = 8 divides by 16
        // * 17 to reach x^17.
        term = -term * x2 / double((2 * n) * (2 * n + 1));
        sum = sum + term;
    }
    return sum;
}

// Built once, on first use. Only the first quarter wave is computed, where the series is accurate,
// and the other three are mirrored or negated from it.
const std::array<double, kTableSize>& SineTable() {
    static const std::array<double, kTableSize> table = [] {
        std::array<double, kTableSize> t{};
        const int quarter = kTableSize / 4;
        for (int i = 0; i <= quarter; ++i) {
            double v = TaylorSine(kPi / 2 * double(i) / double(quarter));
            t[size_t(i)] = v;
            t[size_t(2 * quarter - i) % kTableSize] = v;
            t[size_t(2 * quarter + i) % kTableSize] = -v;
            // For i = 0 the index is 4096, one past the end, and the modulo brings it back to 0.
            t[size_t((4 * quarter - i) % kTableSize)] = -v;
        }
        return t;
    }();
    return table;
}

// xorshift32: the same numbers everywhere, never zero.
struct Noise {
    uint32_t state;
    // Zero would stay zero under the shifts and xors below, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 2^32 - 1, so the result lies strictly between -1 and 1.
        return double(state) / 2147483648.0 - 1.0;
    }
};

// Frequencies of octave 4, C to B; other octaves halve or double them exactly.
constexpr double kOctave4[12] = {
    261.6255653005986, 277.1826309768721, 293.6647679174076,  311.1269837220809, 329.6275569128699,
    349.2282314330039, 369.9944227116344, 391.99543598174927, 415.3046975799451, 440.0,
    466.1637615180899, 493.8833012561241};

// Expects a token that ValidNote accepts, other than "-" and ".", which have no pitch and are
// skipped by Render.
double NoteFrequency(const std::string& token) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semitone = kSemitone[token[0] - 'A'];
    size_t at = 1;
    if (token[at] == '#')
        ++semitone, ++at;
    else if (token[at] == 'b')
        --semitone, ++at;
    int octave = token[at] - '0';
    // An accidental can cross the octave line: Cb4 gives -1 and becomes B3, and B#4 gives 12 and
    // becomes C5.
    if (semitone < 0) semitone += 12, --octave;
    if (semitone > 11) semitone -= 12, ++octave;
    double f = kOctave4[semitone];
    for (; octave > 4; --octave)
        f = f * 2;
    for (; octave < 4; ++octave)
        f = f / 2;
    return f;
}

// Gives the level at `t` seconds into a tone whose release starts at `gate`. With attack 0.1,
// decay 0.2 and sustain 0.5, t = 0.2 is halfway down the decay and gives 0.75.
double EnvelopeAt(const Envelope& e, double t, double gate) {
    double level;
    // The strict comparisons also guard the divisions: a zero attack or decay makes its branch
    // unreachable.
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    if (t >= gate) {
        // Past the gate the level falls from where it was to silence over the release.
        if (e.release <= 0) return 0;
        // The gate may fall inside the attack or decay, so the release starts from the level
        // reached there. Starting from sustain would make a jump, heard as a click. With attack
        // 0.1 and gate 0.05 it falls from 0.5.
        double gateLevel = gate < e.attack ? gate / e.attack
                           : gate < e.attack + e.decay
                               ? 1 - (1 - e.sustain) * (gate - e.attack) / e.decay
                               : e.sustain;
        double left = 1 - (t - gate) / e.release;
        return left > 0 ? gateLevel * left : 0;
    }
    return level;
}

// One note or sweep of a wave into `out`, from sample `first`, wrapping at `wrap` when it
// is above 0 (music loops) and stopping at the end otherwise.
struct Tone {
    Wave wave;
    double from, to, volume, duty, smooth;
    Envelope envelope;
    double gate;  // seconds until the release starts
};

// Adds to what `out` already holds, so tones mix by being rendered in turn. The noise source is
// shared and advances with each tone.
void RenderTone(const Tone& tone, int rate, int64_t first, std::vector<double>& out, bool wrap,
                Noise& noise) {
    const auto& table = SineTable();
    const double total = tone.gate + tone.envelope.release;
    const int64_t count = int64_t(total * rate + 0.5);
    // A full cycle is 2^32 phase units, so 5512.5 Hz at 22050 samples a second advances about a
    // quarter cycle per sample.
    const double phaseScale = 4294967296.0 / double(rate);
    // The duty must stay below 1 for this cast to fit, which the loader's limit of 0.95 ensures.
    const uint32_t dutyPhase = uint32_t(tone.duty * 4294967296.0);
    uint32_t phase = 0;
    uint32_t lastTop = 0;
    // Drawn for every wave, not just noise, so adding, removing or reordering tones changes the
    // noise heard in later ones.
    double noiseValue = noise.Next();
    double y = 0;
    const int64_t size = int64_t(out.size());
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (at >= size) {
            if (!wrap || size == 0) break;
            // A release that runs past the end of a music loop is folded onto its start, so the
            // tail carries over the seam.
            at %= size;
        }
        const double t = double(i) / rate;
        // Dividing by count - 1 puts the last sample exactly at the end of the sweep, and a single
        // sample avoids dividing by zero.
        const double along = count > 1 ? double(i) / double(count - 1) : 0;
        const double f = tone.from + (tone.to - tone.from) * along;
        double w;
        switch (tone.wave) {
            case Wave::Sine:
                w = table[phase >> (32 - kTableBits)];
                break;
            case Wave::Square:
                w = phase < dutyPhase ? 1 : -1;
                break;
            case Wave::Triangle: {
                double p = double(phase) / 4294967296.0;
                // Rises from -1 at phase 0 to 1 at half a cycle, then falls back.
                w = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
                break;
            }
            case Wave::Saw:
                w = double(phase) / 2147483648.0 - 1;
                break;
            case Wave::Noise:
            default: {
                // The top bit flips twice a cycle, and each flip draws a new value that is held
                // until the next.
                uint32_t top = phase >> 31;
                if (top != lastTop) noiseValue = noise.Next();
                lastTop = top;
                w = noiseValue;
                break;
            }
        }
        const double x = w * EnvelopeAt(tone.envelope, t, tone.gate) * tone.volume;
        // Moves y a fraction of the way to x: with smooth 0.25, a step from 0 to 1 gives 0.25,
        // then 0.4375. At 1 the output equals the input.
        y = y + tone.smooth * (x - y);
        out[size_t(at)] = out[size_t(at)] + y;
        // Unsigned overflow is the wrap into the next cycle. Integer phase also keeps rounding
        // errors from building up over a long tone.
        phase += uint32_t(uint64_t(f * phaseScale));
    }
}

}  // namespace

std::vector<int16_t> Render(const Recipe& recipe) {
    const int rate = recipe.sampleRate;
    std::vector<double> mix;
    Noise noise(recipe.seed);
    if (recipe.music) {
        // At tempo 120 with 2 steps per beat, a step lasts 0.25 seconds.
        const double stepSeconds = 60.0 / recipe.tempo / double(recipe.stepsPerBeat);
        size_t steps = 0;
        for (const MusicTrack& track : recipe.tracks)
            steps = std::max(steps, track.steps.size());
        mix.assign(size_t(double(steps) * stepSeconds * rate + 0.5), 0.0);
        for (const MusicTrack& track : recipe.tracks) {
            for (size_t k = 0; k < steps; ++k) {
                const std::string& token = track.steps[k % track.steps.size()];
                // A hold that follows a note was already counted in that note's length. One with
                // no note before it is silent, like a rest.
                if (token == "-" || token == ".") continue;
                size_t held = 1;
                // Looks ahead through the repeats of a short line, so a hold at its start can
                // lengthen the note at its end. It stops at the loop's end.
                while (k + held < steps && track.steps[(k + held) % track.steps.size()] == "-")
                    ++held;
                const double f = NoteFrequency(token);
                Tone tone{track.wave,
                          f,
                          f,
                          track.volume,
                          track.duty,
                          track.smooth,
                          track.envelope,
                          double(held) * stepSeconds};
                // Each start is computed from k rather than summed step by step, so rounding
                // doesn't drift and tracks stay aligned.
                RenderTone(tone, rate, int64_t(double(k) * stepSeconds * rate + 0.5), mix, true,
                           noise);
            }
        }
    } else {
        mix.assign(size_t(recipe.seconds * rate + 0.5), 0.0);
        for (const EffectVoice& v : recipe.voices) {
            double length = v.length > 0 ? v.length : recipe.seconds - v.start;
            if (length <= 0) continue;
            Envelope envelope = v.envelope;
            // An effect's release is the end of its length, not a tail after it.
            double gate = length - envelope.release;
            if (gate < 0) gate = 0;
            Tone tone{v.wave, v.from, v.to, v.volume, v.duty, v.smooth, envelope, gate};
            RenderTone(tone, rate, int64_t(v.start * rate + 0.5), mix, false, noise);
        }
    }
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        double v = mix[i] * recipe.volume;
        // Overlapping tones can add up beyond full scale. Without the clamp the cast to 16 bits
        // would wrap loud peaks to the opposite sign.
        v = v > 1 ? 1 : v < -1 ? -1 : v;
        double scaled = v * 32767.0;
        // The cast truncates toward zero, so half is added away from zero first to round to
        // nearest: 16383.5 becomes 16384.
        samples[i] = int16_t(int32_t(scaled >= 0 ? scaled + 0.5 : scaled - 0.5));
    }
    return samples;
}

std::vector<uint8_t> RenderWav(const Recipe& recipe) {
    std::vector<int16_t> samples = Render(recipe);
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    // Bytes are written lowest first by shifting, as WAV requires, whatever the byte order of the
    // machine.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(t[i]));
    };
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44-byte header less 8,
    // plus the data.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(uint32_t(recipe.sampleRate));
    // Bytes per second: one channel of two-byte samples, so 22050 gives 44100. This, the block
    // size and the bit depth must change together.
    put32(uint32_t(recipe.sampleRate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (int16_t s : samples)
        put16(uint16_t(s));
    return out;
}

}  // namespace synth
