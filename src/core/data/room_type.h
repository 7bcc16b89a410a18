#pragma once

#include "core/data/enum_names.h"

// The kind of a floor's room, with the integers the save file stores. Gaps between the
// groups are deliberate: the numbers bind saved documents, so they never shift.
enum class RoomType : int {
    Empty = 0,
    Start = 1,
    Lobby = 2,
    KarmaShop = 3,
    ChapterSelect = 4,
    Passage = 5,
    Rest = 6,
    Combat = 10,
    CombatNoSecret = 11,
    CombatWithSecret = 12,
    NonCombatQuestGiver = 21,
    Blessing = 31,
    Shop = 32,
    Pot = 34,
    Boss = 41,
    BossExtra = 42,
};

template <>
struct EnumNames<RoomType> {
    static constexpr std::string_view typeName = "RoomType";
    static constexpr std::array entries = {
        std::pair{RoomType::Empty, std::string_view("Empty")},
        std::pair{RoomType::Start, std::string_view("Start")},
        std::pair{RoomType::Lobby, std::string_view("Lobby")},
        std::pair{RoomType::KarmaShop, std::string_view("KarmaShop")},
        std::pair{RoomType::ChapterSelect, std::string_view("ChapterSelect")},
        std::pair{RoomType::Passage, std::string_view("Passage")},
        std::pair{RoomType::Rest, std::string_view("Rest")},
        std::pair{RoomType::Combat, std::string_view("Combat")},
        std::pair{RoomType::CombatNoSecret, std::string_view("CombatNoSecret")},
        std::pair{RoomType::CombatWithSecret, std::string_view("CombatWithSecret")},
        std::pair{RoomType::NonCombatQuestGiver, std::string_view("NonCombatQuestGiver")},
        std::pair{RoomType::Blessing, std::string_view("Blessing")},
        std::pair{RoomType::Shop, std::string_view("Shop")},
        std::pair{RoomType::Pot, std::string_view("Pot")},
        std::pair{RoomType::Boss, std::string_view("Boss")},
        std::pair{RoomType::BossExtra, std::string_view("BossExtra")},
    };
};

// Whether the value is one of the kinds above; a saved number may be anything.
constexpr bool IsDefinedRoomType(RoomType type) {
    for (const auto& [entry, name] : EnumNames<RoomType>::entries)
        if (entry == type) return true;
    return false;
}
