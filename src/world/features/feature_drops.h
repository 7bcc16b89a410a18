#pragma once

#include <vector>

#include "core/data/loot_table_id.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class Transform;
}

class Item;
class LootTable;
class RoomController;

// What the breaking and opening features share of dropping items and showing effects.
namespace feature_drops {

// The registry's loot table of `id`; null for None, a missing table (the database warns)
// or no registry.
LootTable* FindTable(LootTableID id);

// Takes the item's world object from the pools at `position` and, when it carries an
// ItemEntity, places it there and lists it with `room`. A room may be null (the item still
// lies on its cell).
void SpawnDroppedItem(const Item& item, RoomController* room, engine::Vec3 position);

// One draw of the table of `id` dropped at `position`; nothing for an empty draw.
void DropOne(LootTableID id, RoomController* room, engine::Vec3 position);

// The pooled effect of the Environment category with that id at `position`.
void ShowEnvironmentEffect(int effectId, engine::Vec3 position);

}  // namespace feature_drops

// Effect ids of the Environment category: the dust and shards of breaking features.
enum class EnviormentEffectType : int { BreakWall = 1001, BreakPot = 1002, BreakSkull = 1003 };

namespace feature_drops {

// The yellow of "UI_No_Key" and "UI_No_Pickaxe".
inline constexpr engine::Color kMissingToolColor{1, 0.92156863f, 0.015686275f, 1};

// Asks the message layer for the localized text over `anchor`; nothing without one.
void ShowMissingToolMessage(const char* key, engine::Transform& anchor);

}  // namespace feature_drops
