/*
 * Holds the behaviour that item kinds inherit: choosing the template to drop, showing the feedback
 * of a pickup and reading the shared fields of a record. The pickups with a duration forward to
 * the plain ones through virtual calls, so a kind that overrides only OnPickup or OnGenericPickup
 * is reached by both. The managers involved are looked up at each call, and feedback whose manager
 * is absent is skipped.
 */
#include "core/data/item.h"

#include "core/data/character_hooks.h"
#include "core/data/data_manager.h"
#include "core/data/effect.h"
#include "core/data/item_database.h"
#include "core/data/player_effect_type.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"

const engine::ObjectTemplate* Item::PoolPrefab() const {
    if (worldPrefab) return worldPrefab;
    // The common template belongs to the registry's item database rather than to the item,
    // so one change of the shared drop object reaches every item.
    if (DataManager* data = DataManager::TryGetInstance(); data && data->ItemDB)
        if (data->ItemDB->commonItemObjectPrefab) return data->ItemDB->commonItemObjectPrefab;
    engine::Log::Error("Item '", name, "'에 worldPrefab이 없고, 공용 프리팹도 찾을 수 없습니다.");
    return nullptr;
}

// The two kinds of feedback are independent. The effect needs the character's transform and the
// pool manager; the icon needs an icon name and the icon manager. If one cannot be shown, the
// other still is.
void Item::OnPickup(Character& character, engine::Vec3 itemPosition) const {
    if (engine::Transform* at = CharacterHooks::TransformOf(character))
        if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
            pools->Get<Effect>(static_cast<int>(PlayerEffectType::GetItem), at->position(), 0,
                               EffectCategory::Player);
    if (!itemIcon.empty())
        if (auto* icons = Neighbour<IItemPickupIconManager>())
            icons->ShowItemIcon(itemIcon, itemPosition);
}

void Item::OnGenericPickup(Character&) const {}

void Item::OnPickupLasting(Character& character, engine::Vec3 itemPosition, float) const {
    OnPickup(character, itemPosition);
}

void Item::OnGenericPickupLasting(Character& character, float) const {
    OnGenericPickup(character);
}

void Item::CopyFrom(const Item& original) {
    itemID = original.itemID;
    itemCategory = original.itemCategory;
    itemIcon = original.itemIcon;
    worldPrefab = original.worldPrefab;
}

engine::Transform* Item::GetHeadAnchor(Character* character) {
    return character ? CharacterHooks::HeadAnchorOf(*character) : nullptr;
}

// itemID is not among these keys, so a record keeps the id 0, "no item", until other code sets it.
void Item::ReadFields(RecordReader& reader, const PrefabLibrary& prefabs) {
    reader.Read("name", name);
    reader.Read("localizedName", localizedName);
    reader.Read("localizedDescription", localizedDescription);
    reader.ReadEnum("itemCategory", itemCategory);
    reader.Read("itemIcon", itemIcon);
    reader.Read("basePrice", basePrice);
    reader.ReadTemplate("worldPrefab", worldPrefab, prefabs);
    reader.ReadEnum("pickupTarget", pickupTarget);
}
