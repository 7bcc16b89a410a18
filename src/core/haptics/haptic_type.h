#pragma once

#include <array>
#include <string>

namespace Haptics {

// The named vibrations the game plays. The integers are part of the contract with data
// and debug tools, so new presets go at the end.
enum class HapticType : int {
    None = 0,
    Selection = 1,
    Light = 2,
    Medium = 3,
    Heavy = 4,
    Success = 5,
    Warning = 6,
    Error = 7,
    UIPopupSmall = 8,
    UIPopupLarge = 9,
    UIToggle = 10,
    UISelectionChange = 11,
    HitLight = 12,
    HitHeavy = 13,
    SkillCharge = 14,
    SkillRelease = 15,
    LootReward = 16,
    BossAlert = 17,
    DoubleTap = 18,
    TripleTap = 19,
    Rise = 20,
    Pulse = 21,
    ContinuousSoft = 22,
    ContinuousRigid = 23,
};

inline constexpr int kHapticTypeCount = 24;

// Every value in declaration order.
const std::array<HapticType, kHapticTypeCount>& AllHapticTypes();

// The enumerator's name ("ContinuousRigid"); the bare integer for a value outside the enum,
// so a bad value read from data still shows up legibly in a label or log line.
std::string ToString(HapticType type);

}  // namespace Haptics
