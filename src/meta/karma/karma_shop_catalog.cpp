/*
 * Prices permanent upgrades by level and resolves an entry's stat text to a stat. CostAtLevel
 * takes the level already owned and ComputedMaxLevel bounds the levels on sale, so the two are
 * read together.
 */
#include "meta/karma/karma_shop_catalog.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/util/text.h"

namespace {

// A float price rounded as the shop rounds (halves to even), saturating at both ends.
int SaturatedPrice(float price) {
    if (std::isnan(price) || price <= 0) return 0;
    // The float literal rounds to 2147483648, so whatever passes this test fits an int and the
    // cast below is defined.
    if (price >= 2147483647.0f) return INT_MAX;
    return static_cast<int>(std::nearbyint(price));
}

}  // namespace

int PermanentEntry::ComputedMaxLevel() const {
    if (pricing == PricingMode::Array) return static_cast<int>(levelCosts.size());
    return std::max(maxLevel, 0);
}

int PermanentEntry::CostAtLevel(int level) const {
    level = std::max(level, 0);
    switch (pricing) {
        case PricingMode::Exponential: {
            // With base 50 and growth 1.25, level 1 gives 62.5, which is rounded to 62.
            const float growth = std::pow(costGrowth, static_cast<float>(level));
            return SaturatedPrice(static_cast<float>(baseCost) * growth);
        }
        case PricingMode::Linear: {
            // Widened to 64 bits so the product cannot overflow; a negative step bottoms out at 0.
            const long long cost =
                static_cast<long long>(baseCost) + static_cast<long long>(level) * linearStep;
            return static_cast<int>(std::clamp<long long>(cost, 0, INT_MAX));
        }
        case PricingMode::Array:
            if (static_cast<size_t>(level) >= levelCosts.size()) return 0;
            return std::max(levelCosts[static_cast<size_t>(level)], 0);
    }
    return 0;
}

std::optional<StatType> ParseStatId(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (const auto& [value, name] : EnumNames<StatType>::entries)
        if (engine::EqualsIgnoringCase(name, text)) return value;
    int number = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a number: "3x" stops early and is refused.
    auto [at, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || at != end) return std::nullopt;
    if (!StatIndex(static_cast<StatType>(number))) return std::nullopt;
    return static_cast<StatType>(number);
}
