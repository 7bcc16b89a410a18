#pragma once

#include "engine/core/component.h"
#include "engine/util/json_record.h"

namespace engine {

// A 2D light around its object. `size` is the radius it covers, in world units; the renderers
// do not draw lights yet, but gameplay may scale the radius.
class Light2D : public Component {
  public:
    float size = 1.0f;
    TESSERA_FIELDS(size)
};

}  // namespace engine
