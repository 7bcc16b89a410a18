/*
 * Makes whoever takes a star immune to damage for a time, through the taker's HealthSystem. The
 * pickups that get a position run the shared Item pickup first and the generic ones leave it out.
 * The lasting ones pass on the caller's duration in place of invincibilityDuration. A character
 * without a HealthSystem gets no immunity.
 */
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

void StarDustItem::OnPickupLasting(Character& character, engine::Vec3 itemPosition,
                                   float duration) const {
    Item::OnPickup(character, itemPosition);
    if (HealthSystem* health = character.healthSystem()) ApplyEffect(*health, duration);
}

void StarDustItem::OnGenericPickupLasting(Character& character, float duration) const {
    if (HealthSystem* health = character.healthSystem()) ApplyEffect(*health, duration);
}

// Static, so a duration can be applied without a star item at hand.
void StarDustItem::ApplyEffect(HealthSystem& target, float duration) {
    target.ApplyImmortal(duration);
}

void StarDustItem::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    Item::ReadFields(reader, prefabs);
    reader.Read("invincibilityDuration", invincibilityDuration);
}
