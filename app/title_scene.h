#pragma once

#include "engine/core/runtime.h"

namespace tessera {

// The scene the program opens until the game scene exists: the name of the game on a
// dark screen. Escape closes the window.
inline constexpr const char* kTitleSceneName = "Title";
void RegisterTitleScene(engine::Runtime& runtime);

}  // namespace tessera
