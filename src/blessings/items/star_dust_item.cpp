#include "blessings/items/star_dust_item.h"

#include "combat/character/character.h"
#include "combat/health/health_system.h"
#include "core/data/record_reader.h"

void StarDustItem::OnPickup(Character& character, engine::Vec3 itemPosition) const {
    Item::OnPickup(character, itemPosition);
    if (HealthSystem* health = character.healthSystem()) ApplyEffect(*health);
}

void StarDustItem::OnGenericPickup(Character& character) const {
    if (HealthSystem* health = character.healthSystem()) ApplyEffect(*health);
}

void StarDustItem::ApplyEffect(HealthSystem& target) const {
    target.ApplyImmortal(invincibilityDuration);
}

void StarDustItem::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    Item::ReadFields(reader, prefabs);
    reader.Read("invincibilityDuration", invincibilityDuration);
}
