#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

// The sound device through SDL2_mixer. Channels 0 and 1 are reserved for the two music voices
// and carry the music low-pass (our own one-pole filter, run on each music channel: being
// linear, that filters their mix); every other voice gets a free channel of its own. A clip
// is resampled once per pitch into a stereo chunk at the device rate and kept for the run.
//
// Null, with the reason logged once, when no audio device opens; the caller then keeps the
// null backend.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend();

}  // namespace engine
