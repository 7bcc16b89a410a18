#pragma once

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine::testing {

// Whole frames of a test's runtime.
inline void RunFrames(Runtime& runtime, int frames) {
    for (int i = 0; i < frames; ++i)
        runtime.RunFrame();
}

// Whole frames until the game clock reads `seconds` (a hair early counts: the fixed step's
// sums are exact, other steps may fall just short).
inline void RunUntilGameTime(Runtime& runtime, double seconds) {
    while (Time::time() < seconds - 1e-9)
        runtime.RunFrame();
}

}  // namespace engine::testing
