#pragma once

namespace engine {
class ComponentFactory;
}

// Registers "FeatureAnimator": the engine's animator on a world object (an elevator, a
// summoning circle), its controller named from the world's content (world/animators):
//
//   { "type": "FeatureAnimator", "controller": "Elevator" }
//
// The name is looked up when the object is built, so a template may load before the
// controllers; an unknown name is a warning on the template's build and leaves the animator
// idle.
void RegisterFeatureAnimator(engine::ComponentFactory& factory);
