#pragma once

#include "core/data/enemy_type.h"

class Character;
class Grid;

// What exits and summoning circles ask of the characters on their cells. Characters live in
// a layer above the world, which installs these answers when it registers its component
// kinds. While nothing is installed no character counts as a player (exits stay shut), no
// one fades, and circles summon nothing.
struct ExitCharacterHooks {
    bool (*isPlayer)(const Character& character) = nullptr;
    // Fades the character out over `seconds` and leaves it faded.
    void (*fadeOut)(Character& character, float seconds) = nullptr;
    // Puts an enemy of `kind` from the pools on `cell`, marked summoned (no loot, not counted
    // by its room) and listed by the current room; false when none could be placed.
    bool (*summonEnemy)(EnemyType kind, Grid& cell) = nullptr;

    static ExitCharacterHooks& Current() {
        static ExitCharacterHooks hooks;
        return hooks;
    }

    static bool IsPlayer(const Character* character) {
        return character && Current().isPlayer && Current().isPlayer(*character);
    }
};
