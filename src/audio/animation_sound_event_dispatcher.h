#pragma once

#include <string>

#include "audio/sound_event.h"
#include "engine/anim/animation_event.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"

namespace Audio {
class SoundProfilePlayer;
}

// Sits on an animated object; its operations are what the animations' events call. It plays
// through a profile player (its own, or the first on the object or a parent), at the player's
// origin or, with playSpatial, fully positional at its own place plus an offset.
//
// The animation events it answers: "PlaySound" and "PlaySoundById" (the event's text is the
// key), "PlayClip" (the text names a clip), "PlayAttack", "PlayHit" and "PlayDeath".
class AnimationSoundEventDispatcher : public engine::Component,
                                      public engine::AnimationEventReceiver {
  public:
    Audio::SoundProfilePlayer* soundPlayer = nullptr;
    bool searchParentForPlayer = true;
    bool playSpatial = false;
    engine::Vec3 positionOffset;
    bool offsetIsLocal = true;
    std::string attackFallbackKey = "Attack";
    std::string hitFallbackKey = "Hit";
    std::string deathFallbackKey = "Death";

    void PlaySound(const std::string& key);
    void PlaySoundById(const std::string& key);
    void PlaySound(const Audio::SoundEvent* event);
    void PlayClip(const engine::AudioClip* clip);
    void PlayAttack();
    void PlayHit();
    void PlayDeath();

    // Where a spatial sound plays: the offset mapped through the object's transform when it
    // is local, else added to the object's position.
    engine::Vec3 SpatialPosition() const;
    // The editor's reset.
    void Reset() { playSpatial = false; }

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

  protected:
    void Awake() override { EnsurePlayer(); }

  private:
    Audio::SoundProfilePlayer* EnsurePlayer();
    bool TryPlayKey(const std::string& key, bool logOnFailure);
    void PlaySlotOrKey(bool (Audio::SoundProfilePlayer::*slot)(), const std::string& fallbackKey);
};

namespace GameSystem {

// Plays a dropped item's drop sound a moment after it lands.
class ItemDropSoundHelper : public engine::Component {
  public:
    Audio::SoundProfilePlayer* soundPlayer = nullptr;
    float delayAfterDrop = 0.5f;

    // PlayDropSound after delayAfterDrop seconds of game time (dropped if this goes first).
    void OnItemDropped();
    void PlayDropSoundImmediate() { PlayDropSound(); }
    void PlayDropSound();
    // The target's helper plays at once; else its profile player's drop slot; else a warning.
    static void PlayDropSoundFor(engine::GameObject* target);

  protected:
    void Awake() override;

  private:
    engine::Routine DropLater();
};

}  // namespace GameSystem
