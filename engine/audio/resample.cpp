/*
 * Converts a clip to stereo at the output rate and a given pitch by stepping through its frames at
 * a fractional pace. PlayedLength applies the same pitch rule, so both agree on odd pitches.
 */
#include "engine/audio/resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float SafePitch(float pitch) {
    return (pitch > 0 && std::isfinite(pitch)) ? pitch : 1.0f;
}
}  // namespace

double PlayedLength(const AudioClip& clip, float pitch) {
    return clip.length() / double(SafePitch(pitch));
}

std::vector<int16_t> ResampleToStereo(const AudioClip& clip, float pitch, int outputRate) {
    std::vector<int16_t> out;
    const size_t frames = clip.frames();
    if (frames == 0 || outputRate <= 0) return out;
    // Clip frames passed per output frame: a 22050 Hz clip at pitch 1 and output 44100 gives 0.5,
    // so 100 frames become 200.
    const double step = double(SafePitch(pitch)) * clip.sampleRate / outputRate;
    const size_t outFrames = size_t(std::floor(double(frames) / step));
    out.resize(outFrames * 2);
    const int ch = clip.channels;
    auto sample = [&](size_t frame, int c) -> double {
        // The last output frames may interpolate towards a frame past the end, which is held at
        // the last one.
        frame = std::min(frame, frames - 1);
        // A mono clip feeds both sides; channels past the second are left out.
        return clip.samples[frame * size_t(ch) + size_t(std::min(c, ch - 1))];
    };
    for (size_t i = 0; i < outFrames; ++i) {
        double at = double(i) * step;
        size_t base = size_t(at);
        double frac = at - double(base);
        for (int c = 0; c < 2; ++c) {
            double v = sample(base, c) * (1 - frac) + sample(base + 1, c) * frac;
            out[i * 2 + size_t(c)] = int16_t(std::clamp(std::lround(v), -32768l, 32767l));
        }
    }
    return out;
}

}  // namespace engine
