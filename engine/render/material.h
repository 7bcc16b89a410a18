#pragma once

#include <string>

#include "engine/render/material_properties.h"

namespace engine {

// A drawing effect and the values that drive it. Renderers that draw a material pick the
// effect by `shader`; game code changes only the properties. Copying a material makes an
// instance of its own, so one object can animate its values without touching the others
// that started from the same material.
struct Material {
    std::string shader;
    MaterialProperties properties;
};

}  // namespace engine
