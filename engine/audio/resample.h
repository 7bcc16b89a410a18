#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The clip's sound at `outputRate` played at `pitch` (2 is an octave up and half as long), as
// interleaved stereo 16-bit frames, by linear interpolation between neighbouring samples.
// A pitch at or below 0 is taken as 1.
std::vector<int16_t> ResampleToStereo(const AudioClip& clip, float pitch, int outputRate);

// Seconds the clip lasts when played at `pitch`.
double PlayedLength(const AudioClip& clip, float pitch);

}  // namespace engine
