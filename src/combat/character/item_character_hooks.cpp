/*
 * Fills the shared CharacterHooks record with plain functions over Character, so code holding only
 * that record can find a character, tell players apart and get its transforms.
 */
#include "combat/character/item_character_hooks.h"

#include "combat/character/character.h"
#include "combat/health/health_system.h"
#include "combat/player/player.h"
#include "core/data/character_hooks.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace {

Character* CharacterOf(engine::GameObject& object) {
    return object.GetComponentInParent<Character>();
}

bool IsPlayer(const Character& character) {
    return dynamic_cast<const Player*>(&character) != nullptr;
}

engine::Transform* TransformOf(Character& character) {
    return &character.transform();
}

// A character without a health system has no damage-number anchor, so its own transform stands in
// and the result is never null.
engine::Transform* HeadAnchorOf(Character& character) {
    if (HealthSystem* health = character.healthSystem()) return &health->DamageNumberAnchor();
    return &character.transform();
}

}  // namespace

void InstallItemCharacterHooks() {
    CharacterHooks& hooks = CharacterHooks::Get();
    hooks.characterOf = &CharacterOf;
    hooks.isPlayer = &IsPlayer;
    hooks.transformOf = &TransformOf;
    hooks.headAnchorOf = &HeadAnchorOf;
}
