#pragma once

#include "core/data/enum_names.h"

// Which player slot a character fills. Only the first is ever played; the live run keeps
// one record that both slots resolve to.
enum class PlayerIndex : int {
    Player1 = 0,
    Player2 = 1,
};

template <>
struct EnumNames<PlayerIndex> {
    static constexpr std::string_view typeName = "PlayerIndex";
    static constexpr std::array entries = {
        std::pair{PlayerIndex::Player1, std::string_view("Player1")},
        std::pair{PlayerIndex::Player2, std::string_view("Player2")},
    };
};
