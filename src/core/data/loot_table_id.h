/*
 * Numbers the loot tables and names them for content files and log messages.
 */
#pragma once

#include "core/data/enum_names.h"

// Ids of the loot tables; None means "no table": a source with None drops nothing.
enum class LootTableID : int {
    // LootTable::tableID starts as None, and this is the one id for which
    // LootTableDatabase::GetLootTable finds nothing without logging a warning.
    None = 0,
    Monster_Common = 1,
    Destructible_Wall_Common = 2,
    Destructible_Pot_Common = 3,
    Destructible_Skull_Common = 4,
    Chest_Wooden_Normal = 5,
    Chest_Golden_Rare = 6,
    Altar_Blessing_Pool = 7,
    Shop_Item_Pool = 8,
};

// The names keep the underscores and ParseEnum matches exactly, so "Shop_Item_Pool" parses and
// "ShopItemPool" does not. The missing-table warning also takes its text from here; an id without
// a pair would appear there as a bare number.
template <>
struct EnumNames<LootTableID> {
    static constexpr std::string_view typeName = "LootTableID";
    static constexpr std::array entries = {
        std::pair{LootTableID::None, std::string_view("None")},
        std::pair{LootTableID::Monster_Common, std::string_view("Monster_Common")},
        std::pair{LootTableID::Destructible_Wall_Common,
                  std::string_view("Destructible_Wall_Common")},
        std::pair{LootTableID::Destructible_Pot_Common,
                  std::string_view("Destructible_Pot_Common")},
        std::pair{LootTableID::Destructible_Skull_Common,
                  std::string_view("Destructible_Skull_Common")},
        std::pair{LootTableID::Chest_Wooden_Normal, std::string_view("Chest_Wooden_Normal")},
        std::pair{LootTableID::Chest_Golden_Rare, std::string_view("Chest_Golden_Rare")},
        std::pair{LootTableID::Altar_Blessing_Pool, std::string_view("Altar_Blessing_Pool")},
        std::pair{LootTableID::Shop_Item_Pool, std::string_view("Shop_Item_Pool")},
    };
};
