#pragma once

#include "core/data/item.h"

class HealthSystem;

// A star any character may collect: whoever takes it ignores damage for a while.
class StarDustItem : public Item {
  public:
    float invincibilityDuration = 2;

    StarDustItem() { pickupTarget = PickupTargetType::AllCharacters; }

    void OnPickup(Character& character, engine::Vec3 itemPosition) const override;
    // Without the pickup effect or icon.
    void OnGenericPickup(Character& character) const override;
    // A star a blessing dropped grants the blessing's duration, not this item's.
    void OnPickupLasting(Character& character, engine::Vec3 itemPosition,
                         float duration) const override;
    void OnGenericPickupLasting(Character& character, float duration) const override;
    void ApplyEffect(HealthSystem& target) const { ApplyEffect(target, invincibilityDuration); }
    static void ApplyEffect(HealthSystem& target, float duration);
    void ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) override;
    // The kind is collected by everyone, whatever the record says.
    void OnLoaded() override { pickupTarget = PickupTargetType::AllCharacters; }
};
