#pragma once

#include "core/data/enum_names.h"

// Which registry of the attack system an attack sits in: time attacks fire by themselves
// whenever their cooldown has run out, event attacks when something asks for them, action
// attacks gate the character's attack action.
enum class AttackType : int { Time = 0, Event = 1, Action = 2 };

// The kind of an attack bonus. The summed kinds count only from an instance's permanent list;
// DestroyWall and OnetimeCritical only from its one-time list, where the next hit uses them up.
enum class BonusType : int {
    ConstDamage = 0,
    PercentDamage = 1,
    ConstCriticalRate = 2,  // percentage points
    ConstCriticalDamage = 3,
    PercentCriticalDamage = 4,
    ConditionApplyChance = 5,    // not summed
    SubAttackTriggerChance = 6,  // not summed
    Range = 7,                   // summed; nothing reads the sum
    Cooldown = 8,                // seconds off the cooldown
    DestroyWall = 9,
    OnetimeCritical = 10,
};

// When an entry of an attack's on-hit list runs; start and end lists ignore it.
enum class EffectTriggerType : int { OnCast = 0, OnHit = 1, OnCriticalHit = 2, OnKill = 3 };

enum class ColliderShapeType : int { Box = 0, Circle = 1, Custom = 2 };

// An Instant hit trigger lives 0.1 s; a Sanctuary one is a lasting zone of colliderDuration.
enum class AttackColliderType : int { Instant = 0, Sanctuary = 1 };

// Cell patterns the enemy AI tests for targets.
enum class RangeType : int {
    DirectionalSquare = 0,
    DirectionalCross = 1,
    DirectionalRectangle = 2,
    WorldSquare = 3,
    WorldCross = 4,
    WorldRectangle = 5,
    FullRow = 6,
    FullColumn = 7,
    FullMap = 8,
};

enum class AIMovementType : int { None = 0, Jump = 1 };

template <>
struct EnumNames<AttackType> {
    static constexpr std::string_view typeName = "AttackType";
    static constexpr std::array entries = {
        std::pair{AttackType::Time, std::string_view("Time")},
        std::pair{AttackType::Event, std::string_view("Event")},
        std::pair{AttackType::Action, std::string_view("Action")},
    };
};

template <>
struct EnumNames<BonusType> {
    static constexpr std::string_view typeName = "BonusType";
    static constexpr std::array entries = {
        std::pair{BonusType::ConstDamage, std::string_view("ConstDamage")},
        std::pair{BonusType::PercentDamage, std::string_view("PercentDamage")},
        std::pair{BonusType::ConstCriticalRate, std::string_view("ConstCriticalRate")},
        std::pair{BonusType::ConstCriticalDamage, std::string_view("ConstCriticalDamage")},
        std::pair{BonusType::PercentCriticalDamage, std::string_view("PercentCriticalDamage")},
        std::pair{BonusType::ConditionApplyChance, std::string_view("ConditionApplyChance")},
        std::pair{BonusType::SubAttackTriggerChance, std::string_view("SubAttackTriggerChance")},
        std::pair{BonusType::Range, std::string_view("Range")},
        std::pair{BonusType::Cooldown, std::string_view("Cooldown")},
        std::pair{BonusType::DestroyWall, std::string_view("DestroyWall")},
        std::pair{BonusType::OnetimeCritical, std::string_view("OnetimeCritical")},
    };
};

template <>
struct EnumNames<EffectTriggerType> {
    static constexpr std::string_view typeName = "EffectTriggerType";
    static constexpr std::array entries = {
        std::pair{EffectTriggerType::OnCast, std::string_view("OnCast")},
        std::pair{EffectTriggerType::OnHit, std::string_view("OnHit")},
        std::pair{EffectTriggerType::OnCriticalHit, std::string_view("OnCriticalHit")},
        std::pair{EffectTriggerType::OnKill, std::string_view("OnKill")},
    };
};

template <>
struct EnumNames<ColliderShapeType> {
    static constexpr std::string_view typeName = "ColliderShapeType";
    static constexpr std::array entries = {
        std::pair{ColliderShapeType::Box, std::string_view("Box")},
        std::pair{ColliderShapeType::Circle, std::string_view("Circle")},
        std::pair{ColliderShapeType::Custom, std::string_view("Custom")},
    };
};

template <>
struct EnumNames<AttackColliderType> {
    static constexpr std::string_view typeName = "AttackColliderType";
    static constexpr std::array entries = {
        std::pair{AttackColliderType::Instant, std::string_view("Instant")},
        std::pair{AttackColliderType::Sanctuary, std::string_view("Sanctuary")},
    };
};

template <>
struct EnumNames<RangeType> {
    static constexpr std::string_view typeName = "RangeType";
    static constexpr std::array entries = {
        std::pair{RangeType::DirectionalSquare, std::string_view("DirectionalSquare")},
        std::pair{RangeType::DirectionalCross, std::string_view("DirectionalCross")},
        std::pair{RangeType::DirectionalRectangle, std::string_view("DirectionalRectangle")},
        std::pair{RangeType::WorldSquare, std::string_view("WorldSquare")},
        std::pair{RangeType::WorldCross, std::string_view("WorldCross")},
        std::pair{RangeType::WorldRectangle, std::string_view("WorldRectangle")},
        std::pair{RangeType::FullRow, std::string_view("FullRow")},
        std::pair{RangeType::FullColumn, std::string_view("FullColumn")},
        std::pair{RangeType::FullMap, std::string_view("FullMap")},
    };
};

template <>
struct EnumNames<AIMovementType> {
    static constexpr std::string_view typeName = "AIMovementType";
    static constexpr std::array entries = {
        std::pair{AIMovementType::None, std::string_view("None")},
        std::pair{AIMovementType::Jump, std::string_view("Jump")},
    };
};
