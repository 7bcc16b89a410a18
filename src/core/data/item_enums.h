/*
 * Defines the enums that describe items, their pickups and their ids, and pairs each with a table
 * of names. The tables satisfy NamedEnum, so ParseEnum can turn a word from a content file into a
 * value and EnumName can turn a value back into text. Nothing ties an enumerator to its pair at
 * compile time, so the two have to be changed together.
 */
#pragma once

#include "core/data/enum_names.h"

// The groups of the item database.
enum class ItemCategory : int {
    // Both Item and ItemCategoryGroup start out as Blessing. They hold separate fields, and
    // ItemDatabase::GetItemsByCategory goes by the group's category, not by the one stored in each
    // item.
    Blessing = 0,
    Consumable = 1,
    Equipment = 2,
    Material = 3,
    Currency = 4
};

// Who may collect a dropped item: only the player, or any character that touches it.
enum class PickupTargetType : int { PlayerOnly = 0, AllCharacters = 1 };

// A file that gives the effect by name depends on the strings in the table below, not on these
// numbers.
enum class ConsumableEffectType : int { Heal = 0, RestoreShield = 1, IncreaseMaxHealth = 2 };

// GoldCoin is 0, so zero cannot stand for "no currency"; Item::CurrencyKind returns an empty
// optional for that instead.
enum class CurrencyType : int { GoldCoin = 0, SilverCoin = 1, Key = 2, Pickaxe = 3 };

// The item ids that code and rewards refer to by name; other ids live only in the items file.
enum class ItemIDType : int {
    // These are values of Item::itemID: casting RedHeart to int gives 1001, which can be passed to
    // ItemDatabase::GetItemByID. No enumerator may be 0, because the database answers that id with
    // null.
    RedHeart = 1001,
    ThickMeat = 1002,
    LongSword = 1003,
    MoveShoes = 1004,
    Shield = 1005,
    Nova = 1006,
    BlueNova = 1007,
    ThumbsUp = 1008,
    DoubleAxe = 1009,
    HandAxe = 1010,
    GlassTome = 1011,
    ExplosiveMushroom = 1012,
    PhantomSword = 1013,
    SlimeNeutralizer = 1014,
    ShamanCharm = 1015,
    Javelin = 1016,
    BoundHeart = 1017,
    DecimalSystem = 1018,
    Blinders = 1019,
    DokkaebiClub = 1020,
    Thunderbolt = 1021,
    Ignition = 1022,
    Boomaerang = 1023,
    DoubleSlingShot = 1024,
    // The ids are not contiguous: 1001 to 1024 are followed by 2001 to 2003 and then 3001, so
    // counting up from the first to the last meets numbers that have no enumerator.
    HealthPotion = 2001,
    Meat = 2002,
    PickAxe = 2003,
    IronArmor = 3001,
};

// The names rewards and content give item ids by.
template <>
struct EnumNames<ItemIDType> {
    // NamedEnum requires both typeName and entries; without either one, ParseEnum and EnumName do
    // not accept the enum.
    static constexpr std::string_view typeName = "ItemIDType";
    // ParseEnum compares whole strings, case included. The item here is "PickAxe" while the
    // CurrencyType value is "Pickaxe", and neither spelling parses as the other.
    static constexpr std::array entries = {
        std::pair{ItemIDType::RedHeart, std::string_view("RedHeart")},
        std::pair{ItemIDType::ThickMeat, std::string_view("ThickMeat")},
        std::pair{ItemIDType::LongSword, std::string_view("LongSword")},
        std::pair{ItemIDType::MoveShoes, std::string_view("MoveShoes")},
        std::pair{ItemIDType::Shield, std::string_view("Shield")},
        std::pair{ItemIDType::Nova, std::string_view("Nova")},
        std::pair{ItemIDType::BlueNova, std::string_view("BlueNova")},
        std::pair{ItemIDType::ThumbsUp, std::string_view("ThumbsUp")},
        std::pair{ItemIDType::DoubleAxe, std::string_view("DoubleAxe")},
        std::pair{ItemIDType::HandAxe, std::string_view("HandAxe")},
        std::pair{ItemIDType::GlassTome, std::string_view("GlassTome")},
        std::pair{ItemIDType::ExplosiveMushroom, std::string_view("ExplosiveMushroom")},
        std::pair{ItemIDType::PhantomSword, std::string_view("PhantomSword")},
        std::pair{ItemIDType::SlimeNeutralizer, std::string_view("SlimeNeutralizer")},
        std::pair{ItemIDType::ShamanCharm, std::string_view("ShamanCharm")},
        std::pair{ItemIDType::Javelin, std::string_view("Javelin")},
        std::pair{ItemIDType::BoundHeart, std::string_view("BoundHeart")},
        std::pair{ItemIDType::DecimalSystem, std::string_view("DecimalSystem")},
        std::pair{ItemIDType::Blinders, std::string_view("Blinders")},
        std::pair{ItemIDType::DokkaebiClub, std::string_view("DokkaebiClub")},
        std::pair{ItemIDType::Thunderbolt, std::string_view("Thunderbolt")},
        std::pair{ItemIDType::Ignition, std::string_view("Ignition")},
        std::pair{ItemIDType::Boomaerang, std::string_view("Boomaerang")},
        std::pair{ItemIDType::DoubleSlingShot, std::string_view("DoubleSlingShot")},
        std::pair{ItemIDType::HealthPotion, std::string_view("HealthPotion")},
        std::pair{ItemIDType::Meat, std::string_view("Meat")},
        std::pair{ItemIDType::PickAxe, std::string_view("PickAxe")},
        std::pair{ItemIDType::IronArmor, std::string_view("IronArmor")},
    };
};

// An explicit specialization has to be declared before its first use, which keeping it in the
// enum's own header ensures.
template <>
struct EnumNames<ItemCategory> {
    static constexpr std::string_view typeName = "ItemCategory";
    static constexpr std::array entries = {
        std::pair{ItemCategory::Blessing, std::string_view("Blessing")},
        std::pair{ItemCategory::Consumable, std::string_view("Consumable")},
        std::pair{ItemCategory::Equipment, std::string_view("Equipment")},
        std::pair{ItemCategory::Material, std::string_view("Material")},
        std::pair{ItemCategory::Currency, std::string_view("Currency")},
    };
};

// Item::pickupTarget starts as PlayerOnly, so an item is open to other characters only once
// AllCharacters has been set.
template <>
struct EnumNames<PickupTargetType> {
    static constexpr std::string_view typeName = "PickupTargetType";
    static constexpr std::array entries = {
        std::pair{PickupTargetType::PlayerOnly, std::string_view("PlayerOnly")},
        std::pair{PickupTargetType::AllCharacters, std::string_view("AllCharacters")},
    };
};

template <>
struct EnumNames<ConsumableEffectType> {
    static constexpr std::string_view typeName = "ConsumableEffectType";
    // The array takes its size from the list, so adding a pair needs no count to be updated.
    static constexpr std::array entries = {
        std::pair{ConsumableEffectType::Heal, std::string_view("Heal")},
        std::pair{ConsumableEffectType::RestoreShield, std::string_view("RestoreShield")},
        std::pair{ConsumableEffectType::IncreaseMaxHealth, std::string_view("IncreaseMaxHealth")},
    };
};

// The order of the pairs does not affect the result, as lookups scan for a match, but if two pairs
// shared a name or a value the first would win.
template <>
struct EnumNames<CurrencyType> {
    static constexpr std::string_view typeName = "CurrencyType";
    static constexpr std::array entries = {
        std::pair{CurrencyType::GoldCoin, std::string_view("GoldCoin")},
        std::pair{CurrencyType::SilverCoin, std::string_view("SilverCoin")},
        std::pair{CurrencyType::Key, std::string_view("Key")},
        std::pair{CurrencyType::Pickaxe, std::string_view("Pickaxe")},
    };
};
