#include "blessings/bless/buff_recipe_ref.h"

#include "combat/attacks/attack_database.h"
#include "combat/attacks/attack_library.h"
#include "core/data/record_reader.h"
#include "engine/util/text.h"

namespace {

const AttackRecipe* FindRecipe(const std::string& name) {
    const AttackLibrary* library = AttackLibrary::Loaded();
    return library ? library->database()->FindRecipe(name) : nullptr;
}

}  // namespace

std::optional<AttackRecipe> BuffRecipeRef::Get() const {
    if (recipe || name.empty()) return recipe;
    if (const AttackRecipe* found = FindRecipe(name)) return *found;
    return std::nullopt;
}

void BuffRecipeRef::Read(RecordReader& record, std::string_view key) {
    if (!record.Read(key, name, RecordReader::Required)) return;
    if (!AttackLibrary::Loaded()) return;
    if (const AttackRecipe* found = FindRecipe(name))
        recipe = *found;
    else
        record.FieldError(key, "unknown attack recipe " + engine::Quoted(name));
}
