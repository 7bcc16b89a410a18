#pragma once

// The effect ids of the blessing and interface effect databases (the player's are
// PlayerEffectType, the breaking features' the world's EnviormentEffectType).
enum class BlessEffectType : int {
    SuperNova = 1001,
    BlueSuperNova = 1002,
    ExplosiveMushroom = 1003,
    BoundHeart = 1004,
    Total = 1005,
};

enum class UIEffectType : int { CurseBreak = 1001 };
