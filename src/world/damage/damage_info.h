#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "world/grid/grid_entity.h"

// One hit, passed by value: a receiver's changes never reach the sender.
struct DamageInfo {
    int DamageAmount = 0;
    // The object carrying the attack source; empty for damage over time.
    engine::Ref<engine::GameObject> Attacker;
    engine::Ref<GridEntity> Target;
    bool IsCritical = false;
    engine::Vec3 HitPoint;
    // Unit direction the hit travels in, from the attacker toward the target.
    engine::Vec3 IncomingDirection;
    // Walls lose durability only from hits that carry it.
    bool DestroyWall = false;
    // Filled in by the target.
    int DamageToShield = 0;
    int DamageToHealth = 0;
    bool IsPlayerNormalAttack = false;
};
