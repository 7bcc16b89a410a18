#pragma once

#include "engine/core/component.h"

namespace engine {

// The shape of its object as the lighting pass sees it: whether light falling on it is
// reported (to a LightEventListener) and whether it blocks light behind it. A stand-in
// until that pass exists; it only holds the two choices the pass will read.
class LightCollider : public Component {
  public:
    bool receivesLight = true;
    bool castsShadow = true;

    // Lit like a surface but transparent to light, as characters are: a crowd must not
    // throw each other into shadow.
    void SetReceiverOnly() {
        receivesLight = true;
        castsShadow = false;
    }
};

}  // namespace engine
