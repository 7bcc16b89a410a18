#pragma once

#include <optional>
#include <string>
#include <vector>

#include "combat/stats/stat_type.h"
#include "engine/tween/animation_curve.h"

enum class KarmaStatOp : int { Add = 0, Mult = 1 };

// A second form of upgrade table, whose price follows a cost curve over the levels.
class KarmaUpgradeDataBase {
  public:
    struct UpgradeDef {
        std::string id;  // compared exactly
        StatType stat = StatType::Hp;
        KarmaStatOp op = KarmaStatOp::Add;
        float valuePerLv = 0;
        int maxLevel = 10;
        int baseCost = 10;
        // The cost factor by level; none: a factor of 1.
        std::optional<engine::AnimationCurve> costCurve;

        // ceiling(max(factor, 0.01) x baseCost) in single precision, saturating at the int
        // range; the factor is the curve at `nextLevel`, 1 without a curve or keys.
        int GetCostForLevel(int nextLevel) const;
    };

    std::vector<UpgradeDef> upgrades;

    // The first definition with exactly this id; null when none has it.
    const UpgradeDef* Get(const std::string& id) const;
};
