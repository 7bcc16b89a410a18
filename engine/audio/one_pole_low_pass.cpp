#include "engine/audio/one_pole_low_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void OnePoleLowPass::SetCutoff(float hz, int sampleRate) {
    cutoff_ = std::max(hz, 1.0f);
    if (sampleRate <= 0) return;
    // At or above Nyquist the filter lets everything through.
    if (cutoff_ >= sampleRate * 0.5f) {
        a_ = 1;
        return;
    }
    a_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff_ / float(sampleRate));
}

}  // namespace engine
