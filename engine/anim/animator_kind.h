#pragma once

#include <functional>
#include <string>

#include "engine/core/template_library.h"

namespace engine {

class AnimatorControllerLibrary;

// Registers an animator kind that names its controller in a library found when the object is
// built (a template may load before the content holding the controllers):
//
//   { "type": "<typeName>", "controller": "Warrior" }
//
// An unknown controller is warned about and leaves the animator without one.
void RegisterAnimatorKind(ComponentFactory& factory, std::string typeName,
                          std::function<const AnimatorControllerLibrary*()> library);

}  // namespace engine
