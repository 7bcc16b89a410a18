#pragma once

#include "engine/core/component.h"

namespace engine {

// Reports how much light reaches its object, for effects that react to it (a sprite that
// darkens in the shadows). The lighting pass will write the report each frame; until one
// exists the report is whatever was last set, fully lit by default, so objects keep their
// lit look in a game without lighting.
class LightEventListener : public Component {
  public:
    // 0 in full shadow, 1 fully lit. Stored as given: the lighting pass reports 0..1, and
    // readers clamp anyway.
    float visibility() const { return visibility_; }
    void SetVisibility(float visibility) { visibility_ = visibility; }

  private:
    float visibility_ = 1;
};

}  // namespace engine
