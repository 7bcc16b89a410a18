#pragma once

#include <optional>
#include <string>

#include "engine/math/vec.h"

namespace engine {
class Transform;
}

// The sound profile player on a character's object (found with GetComponent), as the
// character uses it. The audio layer implements it over the character's sound profile; every
// call answers false when nothing was played (no profile, no clip for the slot, a key the
// profile lacks, no sound manager).
class ICharacterSoundPlayer {
  public:
    virtual ~ICharacterSoundPlayer() = default;

    // Where the sounds are positioned from: an origin set on the player, else its own object.
    virtual engine::Transform& Origin() const = 0;
    // The profile's keyed event at `worldPosition`; the override forces a 3D (true) or 2D
    // (false) sound.
    virtual bool Play(const std::string& key, engine::Vec3 worldPosition,
                      std::optional<bool> spatialOverride) = 0;

    // The profile's lifecycle clips, played at the origin.
    virtual bool PlayHitSound() = 0;
    virtual bool PlayDeathSound() = 0;
    virtual bool PlayAttackSound() = 0;
    virtual bool PlaySkillChargeSound() = 0;
    virtual bool PlayChargeReadySound() = 0;
    virtual bool PlaySkillSound() = 0;
    virtual bool PlaySkillHitSound() = 0;
    virtual bool PlayMoveSound() = 0;
    virtual bool PlayDropSound() = 0;
};
