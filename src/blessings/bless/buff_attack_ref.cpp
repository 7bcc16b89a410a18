#include "blessings/bless/buff_attack_ref.h"

#include "combat/attacks/attack_database.h"
#include "combat/attacks/attack_library.h"
#include "core/data/record_reader.h"
#include "engine/core/runtime.h"
#include "engine/util/text.h"

namespace {

// The loaded attack database of the current runtime; null without one.
const AttackDatabase* LoadedAttacks() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    AttackLibrary* library = runtime ? runtime->TryService<AttackLibrary>() : nullptr;
    return library ? library->database().get() : nullptr;
}

}  // namespace

const AttackData* BuffAttackRef::Get() const {
    if (data || name.empty()) return data;
    const AttackDatabase* attacks = LoadedAttacks();
    return attacks ? attacks->Find(name) : nullptr;
}

void BuffAttackRef::Read(RecordReader& record, std::string_view key) {
    if (!record.Read(key, name, RecordReader::Required)) return;
    const AttackDatabase* attacks = LoadedAttacks();
    if (!attacks) return;
    data = attacks->Find(name);
    if (!data) record.FieldError(key, "unknown attack " + engine::Quoted(name));
}

std::optional<AttackRecipe> BuffRecipeRef::Get() const {
    if (recipe || name.empty()) return recipe;
    const AttackDatabase* attacks = LoadedAttacks();
    const AttackRecipe* found = attacks ? attacks->FindRecipe(name) : nullptr;
    if (!found) return std::nullopt;
    return *found;
}

void BuffRecipeRef::Read(RecordReader& record, std::string_view key) {
    if (!record.Read(key, name, RecordReader::Required)) return;
    const AttackDatabase* attacks = LoadedAttacks();
    if (!attacks) return;
    if (const AttackRecipe* found = attacks->FindRecipe(name))
        recipe = *found;
    else
        record.FieldError(key, "unknown attack recipe " + engine::Quoted(name));
}
