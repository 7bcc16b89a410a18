#pragma once

#include "engine/core/runtime.h"

namespace tessera {

// A showcase of the sprite pass for designers and screenshots: a small room of floor and
// wall tiles, overlapping sprites whose sorting orders decide which is in front, a hit
// flash and an outline glow driven by material properties, a world-space label and a
// screen-space caption.
inline constexpr const char* kDemoSceneName = "Demo";
void RegisterDemoScene(engine::Runtime& runtime);

}  // namespace tessera
