/*
 * Prices an upgrade level from a base cost and an optional curve, and finds definitions by id in
 * list order.
 */
#include "meta/karma/karma_upgrade_database.h"

#include <algorithm>
#include <climits>
#include <cmath>

int KarmaUpgradeDataBase::UpgradeDef::GetCostForLevel(int nextLevel) const {
    float factor = 1;
    if (costCurve && !costCurve->empty())
        factor = costCurve->Evaluate(static_cast<float>(nextLevel));
    // std::max would pass NaN through and both range checks would miss it, leaving the cast
    // undefined.
    if (std::isnan(factor)) factor = 1;
    const float cost = std::ceil(std::max(factor, 0.01f) * static_cast<float>(baseCost));
    if (cost >= 2147483647.0f) return INT_MAX;
    if (cost <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(cost);
}

const KarmaUpgradeDataBase::UpgradeDef* KarmaUpgradeDataBase::Get(const std::string& id) const {
    for (const UpgradeDef& def : upgrades)
        if (def.id == id) return &def;
    return nullptr;
}
