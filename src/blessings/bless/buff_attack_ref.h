#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "combat/attacks/attack_recipe.h"

class AttackData;
class RecordReader;

// An attack asset a buff names ("attackData": "ShamanCharm_Ward"), found in the running app's
// attack library. Read where the library is loaded (the game, the content check) an unknown
// name is an error naming the field; read without one (a layer's own tests) the name is kept
// and looked up when an effect needs it.
struct BuffAttackRef {
    std::string name;
    // Set by the load when the library knew the name, or directly.
    const AttackData* data = nullptr;

    // `data`, else the library's attack of that name; null when there is none.
    const AttackData* Get() const;
    void Read(RecordReader& record, std::string_view key);
};

// The same for an attack recipe ("followBehaviorRecipe": "BoundHeart_Follow"), copied by value
// as the buff keeps it.
struct BuffRecipeRef {
    std::string name;
    std::optional<AttackRecipe> recipe;

    // `recipe`, else a copy of the library's recipe of that name; empty when there is none.
    std::optional<AttackRecipe> Get() const;
    void Read(RecordReader& record, std::string_view key);
};
