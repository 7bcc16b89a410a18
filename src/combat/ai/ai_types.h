#pragma once

#include "core/data/enum_names.h"

// How a transition or a composite decision joins its entries.
enum class Operator : int { AND = 0, OR = 1 };

// The machine's timers, by index.
enum class ActionTimer : int {
    PatrolAction = 0,  // seconds since the last patrol step
    WaitDelay = 1,     // seconds left before the machine acts again
    Total = 2,
};

// The tuning of one enemy kind, shared by every enemy of the kind. Seconds are game time.
struct AiStats {
    float patrolActionTime = 0;  // between patrol steps
    int moveCount = 0;           // chase steps in one burst
    float moveActionTime = 0;    // kept for the designers' notes; nothing reads it
    // The enemy sees the square of side 2 x sightRange - 1 centred on its cell.
    int sightRange = 0;
    float actDelayTime = 0;   // the wait of the act-delay action
    float attackDelay = 0;    // after each finished attack
    float moveDelayTime = 0;  // after each chase burst
};

template <>
struct EnumNames<Operator> {
    static constexpr std::string_view typeName = "Operator";
    static constexpr std::array entries = {
        std::pair{Operator::AND, std::string_view("AND")},
        std::pair{Operator::OR, std::string_view("OR")},
    };
};
