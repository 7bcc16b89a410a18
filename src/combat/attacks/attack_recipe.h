#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/attacks/attack_data.h"
#include "core/data/enum_names.h"
#include "engine/math/vec.h"

class BaseBehaviorModule;

// The outline of a cell area: a square or a cross.
enum class AttackShapeType : int { Box = 0, Cross = 1 };

// A cell area around a centre: shapeType of areaRange cells, shifted by areaOffset cells.
struct AreaData {
    AttackShapeType shapeType = AttackShapeType::Box;
    int areaRange = 0;
    engine::Int2 areaOffset;
};

// How AttackHelper::FindTargetGrid picks a cell.
enum class TargetingType : int {
    Self = 0,
    LocalOffset = 1,
    NearestEnemy = 2,
    FarthestEnemy = 3,
    RandomEnemy = 4,
    RandomLocationSelf = 5,
    RandomLocationLocalOffset = 6,
    RandomLocationWorldOffset = 7,
};

// A way to pick a target cell and the area it searches.
struct TargetingData {
    TargetingType targetingType = TargetingType::Self;
    AreaData searchArea;
};

// The moving part of an attack built at run time: its behaviour strategy and how long its
// object lives. (The duration's key keeps its established spelling.)
struct BehaviorData {
    std::shared_ptr<const BaseBehaviorModule> module;
    float behariourDuration = 0;
};

// An attack put together at run time (by blessing buffs and effects) rather than an attack
// asset: they copy a recipe and take its behaviour strategy for their attack objects.
struct AttackRecipe {
    std::string name;
    float baseDamageMultiplier = 0;
    engine::Int2 spawnOffset;
    VisualData visualData;
    BehaviorData behaviorData;
    ColliderData colliderData;
    std::vector<EffectInfo> onHitEffects;
    std::vector<EffectInfo> onEndEffects;
};

template <>
struct EnumNames<AttackShapeType> {
    static constexpr std::string_view typeName = "AttackShapeType";
    static constexpr std::array entries = {
        std::pair{AttackShapeType::Box, std::string_view("Box")},
        std::pair{AttackShapeType::Cross, std::string_view("Cross")},
    };
};

template <>
struct EnumNames<TargetingType> {
    static constexpr std::string_view typeName = "TargetingType";
    static constexpr std::array entries = {
        std::pair{TargetingType::Self, std::string_view("Self")},
        std::pair{TargetingType::LocalOffset, std::string_view("LocalOffset")},
        std::pair{TargetingType::NearestEnemy, std::string_view("NearestEnemy")},
        std::pair{TargetingType::FarthestEnemy, std::string_view("FarthestEnemy")},
        std::pair{TargetingType::RandomEnemy, std::string_view("RandomEnemy")},
        std::pair{TargetingType::RandomLocationSelf, std::string_view("RandomLocationSelf")},
        std::pair{TargetingType::RandomLocationLocalOffset,
                  std::string_view("RandomLocationLocalOffset")},
        std::pair{TargetingType::RandomLocationWorldOffset,
                  std::string_view("RandomLocationWorldOffset")},
    };
};
