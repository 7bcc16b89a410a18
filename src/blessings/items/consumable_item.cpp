/*
 * Applies a consumable at the moment of pickup. The shared Item pickup runs first, then the branch
 * for effectType acts on the character's HealthSystem, and a maximum health raise also goes to the
 * player's run record. The type and amount come from the content record through ReadFields.
 */
#include "blessings/items/consumable_item.h"

#include "combat/character/character.h"
#include "combat/health/health_system.h"
#include "combat/player/player.h"
#include "combat/stats/attribute_system.h"
#include "core/data/effect.h"
#include "core/data/player_effect_type.h"
#include "core/data/record_reader.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/transform.h"

void ConsumableItem::OnPickup(Character& character, engine::Vec3 itemPosition) const {
    Item::OnPickup(character, itemPosition);
    // A zero or negative amount ends here, after the shared pickup has already run.
    if (amount <= 0) return;
    HealthSystem* health = character.healthSystem();
    switch (effectType) {
        case ConsumableEffectType::Heal:
            // The effect needs only the pool, so it is fetched even for a character without a
            // HealthSystem.
            if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
                pools->Get<Effect>(static_cast<int>(PlayerEffectType::Heal),
                                   character.transform().position(), 0, EffectCategory::Player);
            if (health) health->Heal(amount);
            break;
        case ConsumableEffectType::RestoreShield:
            if (health) health->RestoreShield(amount);
            break;
        // A character that is not a Player gets no raise, only the heal and the recalculation.
        case ConsumableEffectType::IncreaseMaxHealth: {
            // The raise belongs to the run, not to this character object: the record keeps
            // it, and every spawned character takes it from there.
            if (auto* player = dynamic_cast<Player*>(&character)) player->AddRunMaxHpRaise(amount);
            if (health) health->Heal(amount);
            if (AttributeSystem* stats = character.attributeSystem()) stats->ForceRecalculate();
            break;
        }
    }
}

void ConsumableItem::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    Item::ReadFields(reader, prefabs);
    reader.ReadEnum("effectType", effectType);
    reader.Read("amount", amount);
}
