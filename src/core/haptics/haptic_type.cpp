/*
 * Lists the presets and turns a preset into its name, both relying on the enum running from 0
 * without gaps.
 */
#include "core/haptics/haptic_type.h"

#include <string_view>

namespace Haptics {

namespace {

// Indexed by the enum's integer, so the order must match the enumerators. One name too few still
// compiles and leaves the last entry empty.
constexpr std::array<std::string_view, kHapticTypeCount> kNames = {
    "None",      "Selection", "Light",        "Medium",       "Heavy",          "Success",
    "Warning",   "Error",     "UIPopupSmall", "UIPopupLarge", "UIToggle",       "UISelectionChange",
    "HitLight",  "HitHeavy",  "SkillCharge",  "SkillRelease", "LootReward",     "BossAlert",
    "DoubleTap", "TripleTap", "Rise",         "Pulse",        "ContinuousSoft", "ContinuousRigid",
};

constexpr std::array<HapticType, kHapticTypeCount> MakeAll() {
    std::array<HapticType, kHapticTypeCount> all{};
    for (int i = 0; i < kHapticTypeCount; ++i)
        all[static_cast<size_t>(i)] = HapticType(i);
    return all;
}

}  // namespace

const std::array<HapticType, kHapticTypeCount>& AllHapticTypes() {
    static constexpr std::array<HapticType, kHapticTypeCount> kAll = MakeAll();
    return kAll;
}

std::string ToString(HapticType type) {
    int value = static_cast<int>(type);
    // The range check must precede the table lookup; a value of 99 comes back as "99".
    if (value < 0 || value >= kHapticTypeCount) return std::to_string(value);
    return std::string(kNames[static_cast<size_t>(value)]);
}

}  // namespace Haptics
