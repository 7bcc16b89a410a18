#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/stats/stat_type.h"
#include "core/data/enum_names.h"

enum class PricingMode : int { Exponential = 0, Linear = 1, Array = 2 };

template <>
struct EnumNames<PricingMode> {
    static constexpr std::string_view typeName = "PricingMode";
    static constexpr std::array entries = {
        std::pair{PricingMode::Exponential, std::string_view("Exponential")},
        std::pair{PricingMode::Linear, std::string_view("Linear")},
        std::pair{PricingMode::Array, std::string_view("Array")},
    };
};

// A permanent upgrade of the karma shop: a level that outlasts every run and raises one stat
// of every character by a flat and/or a percent amount per level. Prices are in grades.
struct PermanentEntry {
    std::string id;  // compared ignoring case
    std::string displayName;
    std::string description;
    std::string icon;
    int baseCost = 50;
    float costGrowth = 1.25f;
    int maxLevel = 50;
    PricingMode pricing = PricingMode::Exponential;
    int linearStep = 0;
    std::vector<int> levelCosts;  // entry L: the cost from level L to L + 1
    std::string statId;           // a StatType name
    float perLevelFlat = 0;
    float perLevelPercent = 0;

    // Written by the karma manager when it indexes the catalog.
    bool parsed = false;
    StatType parsedStat = StatType::Hp;
    // `statId` names no stat: the entry raises nothing and is never offered or sold.
    bool statUnknown = false;

    // The highest level the shop sells: the number of costs under Array pricing (0 without
    // costs), otherwise maxLevel floored at 0.
    int ComputedMaxLevel() const;
    // The price in grades of the level after `level`, never negative and saturating at
    // INT_MAX: Exponential rounds baseCost x costGrowth^level (single precision, halves to
    // even), Linear is baseCost + level x linearStep, Array reads levelCosts (0 past it).
    int CostAtLevel(int level) const;
};

// A one-run grant: bought with grades, kept in the save until the next run start hands it
// to the handler named by its id ("Shield", "Key", "Pickaxe", "Gold").
struct GrantEntry {
    std::string id;  // compared ignoring case
    std::string displayName;
    std::string description;
    std::string icon;
    int cost = 50;
    int defaultQuantity = 1;
};

struct KarmaShopCatalog {
    std::vector<std::shared_ptr<PermanentEntry>> permanents;
    std::vector<std::shared_ptr<GrantEntry>> grants;
};

// A stat by its name ignoring case, or by its number ("3"); nothing for a name or number
// that is not a stat.
std::optional<StatType> ParseStatId(std::string_view text);
