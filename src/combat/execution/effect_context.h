#pragma once

#include <memory>

#include "engine/math/vec.h"

namespace engine {
class GameObject;
}
class BaseTargetingModule;

// The input of one effect run, made fresh by its builder. The objects are good for the call.
struct EffectContext {
    engine::GameObject* CasterObject = nullptr;
    engine::GameObject* TargetObject = nullptr;
    engine::Vec3 inComingDirection;
    engine::Vec3 effectPosition;
    const BaseTargetingModule* targetingData = nullptr;
};
