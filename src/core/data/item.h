#pragma once

#include <optional>
#include <string>

#include "core/data/item_enums.h"
#include "core/data/poolable_data.h"
#include "engine/math/vec.h"

namespace engine {
class Transform;
}
class Character;
class RecordReader;
class PrefabLibrary;

// An item definition. Its kinds (blessings, consumables, currencies...) derive from it, read
// their own fields by overriding ReadFields and give their pickups by overriding OnPickup.
class Item : public IPoolableData {
  public:
    ~Item() override = default;

    // The asset's name, used in messages.
    std::string name;
    // The id the pools and loot tables use; 0 is "no item".
    int itemID = 0;
    // String-table keys of the display name and description.
    std::string localizedName;
    std::string localizedDescription;
    ItemCategory itemCategory = ItemCategory::Blessing;
    // Sprite name of the item's icon.
    std::string itemIcon;
    int basePrice = 0;
    // The item's own world template; null for items dropped with the common template.
    const engine::ObjectTemplate* worldPrefab = nullptr;
    PickupTargetType pickupTarget = PickupTargetType::PlayerOnly;

    int PoolID() const override { return itemID; }
    // worldPrefab, else the registered item database's common template, else an error line.
    const engine::ObjectTemplate* PoolPrefab() const override;

    // The player collected the dropped item at `itemPosition`. The base shows the pickup
    // effect at the character and the item's icon flying up from the item; kinds call it
    // first, then apply what they give.
    virtual void OnPickup(Character& character, engine::Vec3 itemPosition) const;
    // A character other than the player collected it; nothing in the base.
    virtual void OnGenericPickup(Character& character) const;
    // The same pickups of a dropped entity that carries a duration of its own (a star a
    // blessing dropped): a kind that grants something for a while grants it for `duration`
    // instead of its own; the base ignores the duration.
    virtual void OnPickupLasting(Character& character, engine::Vec3 itemPosition,
                                 float duration) const;
    virtual void OnGenericPickupLasting(Character& character, float duration) const;
    // The currency a currency item stands for; nothing for other kinds.
    virtual std::optional<CurrencyType> CurrencyKind() const { return std::nullopt; }
    // Copies the id, category, icon and world template, nothing else.
    virtual void CopyFrom(const Item& original);

    // Where feedback over the character's head appears: its damage-number anchor, else its
    // own transform; null for no character.
    static engine::Transform* GetHeadAnchor(Character* character);
    static float GetHeadOffset(Character*) { return 1.1f; }

    // Reads this record's fields from its entry in the items file. Overrides call the base
    // first, then read their own keys.
    virtual void ReadFields(RecordReader& reader, const PrefabLibrary& prefabs);
    // Called once the record is read: a kind that fixes a field whatever the file says sets
    // it here.
    virtual void OnLoaded() {}
};
