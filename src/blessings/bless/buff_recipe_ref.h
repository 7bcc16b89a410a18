#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "combat/attacks/attack_recipe.h"

class RecordReader;

// An attack recipe a buff names ("followBehaviorRecipe": "BoundHeart_Follow"), copied by value
// as the buff keeps it. Read where the attacks are loaded (the game, the content check) an
// unknown name is an error naming the field; read without them (a layer's own tests) the name
// is kept and looked up when an effect needs it.
struct BuffRecipeRef {
    std::string name;
    std::optional<AttackRecipe> recipe;

    // `recipe`, else a copy of the library's recipe of that name; empty when there is none.
    std::optional<AttackRecipe> Get() const;
    void Read(RecordReader& record, std::string_view key);
};
