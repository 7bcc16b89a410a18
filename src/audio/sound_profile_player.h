#pragma once

#include <optional>
#include <string>

#include "audio/sound_event.h"
#include "combat/character/character_sound_player.h"
#include "engine/core/component.h"

namespace Audio {

class SoundProfile;

// Plays one profile's sounds at its object's position through the SoundManager. Every
// operation answers true when the sound was handed to the manager and accepted. Loops it
// starts belong to it: they stop when it is disabled or destroyed (so a scene unload stops
// the loops of that scene's objects).
class SoundProfilePlayer : public engine::Component, public ICharacterSoundPlayer {
  public:
    const SoundProfile* profile = nullptr;
    engine::Transform* origin = nullptr;
    engine::AudioMixerGroup* outputOverride = nullptr;
    bool autoAssignOrigin = true;
    bool logMissingKeys = true;

    const SoundProfile* Profile() const { return profile; }
    void SetProfile(const SoundProfile* replacement) { profile = replacement; }
    engine::Transform& Origin() const override;
    engine::AudioMixerGroup* OutputOverride() const { return outputOverride; }

    bool Play(const std::string& key);
    bool Play(const std::string& key, engine::Vec3 worldPosition,
              std::optional<bool> forceSpatial) override;
    bool Play(const SoundEvent* event, engine::Vec3 worldPosition,
              std::optional<bool> forceSpatial);
    bool Play(const SoundEvent* event);
    bool PlayLifecycleClip(const LifecycleClip* clip);

    bool PlayAttackSound() override;
    bool PlayHitSound() override;
    bool PlayDeathSound() override;
    bool PlaySkillChargeSound() override;
    bool PlayChargeReadySound() override;
    bool PlaySkillSound() override;
    bool PlaySkillHitSound() override;
    bool PlayMoveSound() override;
    bool PlayDropSound() override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool PlaySlot(const LifecycleClip SoundProfile::*slot);
};

}  // namespace Audio
