#pragma once

#include <algorithm>

#include "engine/tween/ease.h"

// The shared timeline of a popping feedback sprite: a pop up to its peak scale, a settle back
// while it moves, and a fade that ends with the move (or later, when it is the longer one).
namespace feedback_motion {

struct Timeline {
    float pop = 0;
    float move = 0;
    float fade = 0;

    float settle() const { return 0.8f * pop; }
    float fadeStart() const { return pop + std::max(move - fade, 0.0f); }
    float end() const {
        return pop + std::max({settle(), move, std::max(move - fade, 0.0f) + fade});
    }

    // The scale factor between 1 (rest) and `peak` at time t.
    float Scale(float t, float rest, float peak) const {
        if (t < pop)
            return rest + (peak - rest) * engine::EvaluateEase(engine::Ease::OutBack, t / pop);
        const float s = settle() > 0 ? std::min((t - pop) / settle(), 1.0f) : 1.0f;
        return peak + (rest - peak) * engine::EvaluateEase(engine::Ease::InOutSine, s);
    }
    // 0..1 of the move, out-cubic.
    float Move(float t) const {
        if (t <= pop) return 0;
        const float u = move > 0 ? std::min((t - pop) / move, 1.0f) : 1.0f;
        return engine::EvaluateEase(engine::Ease::OutCubic, u);
    }
    float Alpha(float t) const {
        if (t <= fadeStart()) return 1;
        const float u = fade > 0 ? std::min((t - fadeStart()) / fade, 1.0f) : 1.0f;
        return 1 - engine::EvaluateEase(engine::Ease::InQuad, u);
    }
};

}  // namespace feedback_motion
