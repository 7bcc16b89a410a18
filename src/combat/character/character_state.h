#pragma once

#include "core/data/enum_names.h"

// The state of a character's action machine. The base character uses Idle, Moving,
// Attacking, Jumping and Dash; the player adds Casting; nothing enters Disappear or Skill.
enum class CharacterState : int {
    Idle = 0,
    Moving = 1,
    Attacking = 2,
    Jumping = 3,
    Dash = 4,
    Disappear = 5,
    Casting = 6,
    Skill = 7,
};

template <>
struct EnumNames<CharacterState> {
    static constexpr std::string_view typeName = "CharacterState";
    static constexpr std::array entries = {
        std::pair{CharacterState::Idle, std::string_view("Idle")},
        std::pair{CharacterState::Moving, std::string_view("Moving")},
        std::pair{CharacterState::Attacking, std::string_view("Attacking")},
        std::pair{CharacterState::Jumping, std::string_view("Jumping")},
        std::pair{CharacterState::Dash, std::string_view("Dash")},
        std::pair{CharacterState::Disappear, std::string_view("Disappear")},
        std::pair{CharacterState::Casting, std::string_view("Casting")},
        std::pair{CharacterState::Skill, std::string_view("Skill")},
    };
};
