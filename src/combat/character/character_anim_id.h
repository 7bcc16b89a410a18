#pragma once

#include <string_view>

// Animator parameters every character controller provides. Our animator looks parameters up
// by name, so these are the names themselves.
struct CharacterAnimID {
    static constexpr std::string_view Direction = "Direction";  // float: the Direction number
    static constexpr std::string_view Move = "Move";            // bool
    static constexpr std::string_view Attack = "Attack";        // for subclasses
    static constexpr std::string_view Dash = "Dash";            // bool
    static constexpr std::string_view Hit = "Hit";              // for subclasses
    static constexpr std::string_view Die = "Die";              // trigger
    static constexpr std::string_view Jump = "JumpUp";          // bool
    // Floats that stretch the clips to the actions' lengths.
    static constexpr std::string_view MoveSpeed = "MoveSpeed";
    static constexpr std::string_view AttackSpeed = "AttackSpeed";
    static constexpr std::string_view SkillSpeed = "SkillSpeed";
};

// The player's own parameters.
struct PlayerAnimID {
    static constexpr std::string_view MoveType = "MoveType";  // float: alternating step 0, 1
    static constexpr std::string_view Casting = "Charge";     // bool
    static constexpr std::string_view PlayerSkill = "Skill";
};

// Material properties of a character sprite, set per renderer.
struct CharacterMaterialProperty {
    static constexpr std::string_view LightingColor = "_LightingColor";  // outline colour
    static constexpr std::string_view Hit = "_Hit";                      // 1 while flashed
    static constexpr std::string_view HitColor = "_HitColor";            // flash colour
};
