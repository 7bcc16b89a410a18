#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_event.h"

namespace Audio {

// Keys compared ordinally ignoring case (ASCII letters).
struct IgnoreCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// The sounds of one kind of object: keyed events asked for by name, and nine fixed slots
// asked for by role. Shared and read-only once built; BuildLookup runs when the profile is
// loaded (its "enabling").
class SoundProfile {
  public:
    std::string name;
    std::vector<SoundEvent> events;
    LifecycleClip attackSound, hitSound, deathSound, skillChargeSound, chargeReadySound, skillSound,
        skillHitSound, moveSound, dropSound;

    // Rebuilds the lookup from `events` (trimmed keys, first of a duplicate kept with a
    // warning) and repairs the slots' defaults.
    void BuildLookup();
    // The event under the trimmed key, case ignored; false for an empty or blank key.
    bool TryGetEvent(std::string_view key, const SoundEvent*& out) const;

    const std::vector<SoundEvent>& Events() const { return events; }
    const LifecycleClip& AttackSound() const { return attackSound; }
    const LifecycleClip& HitSound() const { return hitSound; }
    const LifecycleClip& DeathSound() const { return deathSound; }
    const LifecycleClip& SkillChargeSound() const { return skillChargeSound; }
    const LifecycleClip& ChargeReadySound() const { return chargeReadySound; }
    const LifecycleClip& SkillSound() const { return skillSound; }
    const LifecycleClip& SkillHitSound() const { return skillHitSound; }
    const LifecycleClip& MoveSound() const { return moveSound; }
    const LifecycleClip& DropSound() const { return dropSound; }
    bool HasAttackSound() const { return attackSound.clip; }
    bool HasHitSound() const { return hitSound.clip; }
    bool HasDeathSound() const { return deathSound.clip; }
    bool HasSkillChargeSound() const { return skillChargeSound.clip; }
    bool HasChargeReadySound() const { return chargeReadySound.clip; }
    bool HasSkillSound() const { return skillSound.clip; }
    bool HasSkillHitSound() const { return skillHitSound.clip; }
    bool HasMoveSound() const { return moveSound.clip; }
    bool HasDropSound() const { return dropSound.clip; }

    // The slots with their file keys, in declaration order.
    static constexpr std::array kSlots = {
        std::pair{"attackSound", &SoundProfile::attackSound},
        std::pair{"hitSound", &SoundProfile::hitSound},
        std::pair{"deathSound", &SoundProfile::deathSound},
        std::pair{"skillChargeSound", &SoundProfile::skillChargeSound},
        std::pair{"chargeReadySound", &SoundProfile::chargeReadySound},
        std::pair{"skillSound", &SoundProfile::skillSound},
        std::pair{"skillHitSound", &SoundProfile::skillHitSound},
        std::pair{"moveSound", &SoundProfile::moveSound},
        std::pair{"dropSound", &SoundProfile::dropSound}};

  private:
    std::map<std::string, const SoundEvent*, IgnoreCaseLess> lookup_;
};

// `text` without its leading and trailing white space.
std::string_view TrimBlanks(std::string_view text);

}  // namespace Audio
