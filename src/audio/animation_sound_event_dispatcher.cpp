/*
 * Turns animation events and direct calls into sounds. OnAnimationEvent matches the event's name
 * and hands it to key, clip or slot playback. Keys and slots go through a SoundProfilePlayer that
 * EnsurePlayer finds and remembers, while clips go straight to the SoundManager. A second
 * component plays an item's drop sound, either after a delay or at once.
 */
#include "audio/animation_sound_event_dispatcher.h"

#include "audio/sound_manager.h"
#include "audio/sound_profile.h"
#include "audio/sound_profile_player.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

using Audio::SoundProfilePlayer;

// The search is repeated on each call while the pointer is null, so a player added after Awake is
// still found; once found it is kept. With searchParentForPlayer off, only an assigned player is
// used.
SoundProfilePlayer* AnimationSoundEventDispatcher::EnsurePlayer() {
    if (!soundPlayer && searchParentForPlayer)
        soundPlayer = gameObject().GetComponentInParent<SoundProfilePlayer>();
    return soundPlayer;
}

engine::Vec3 AnimationSoundEventDispatcher::SpatialPosition() const {
    // For an unscaled object at (10, 0, 0) turned half round the y axis, an offset of (1, 0, 0)
    // gives (9, 0, 0) here and (11, 0, 0) below.
    if (offsetIsLocal) return transform().TransformPoint(positionOffset);
    return transform().position() + positionOffset;
}

bool AnimationSoundEventDispatcher::TryPlayKey(const std::string& key, bool logOnFailure) {
    // An empty key is not logged even when logOnFailure is set, so an event without text passes
    // silently.
    if (key.empty()) return false;
    SoundProfilePlayer* player = EnsurePlayer();
    if (!player) {
        if (logOnFailure)
            engine::Log::Warning(
                "[AnimationSoundEventDispatcher] SoundProfilePlayer reference is missing on '",
                gameObject().name(), "'.");
        return false;
    }
    bool played = playSpatial ? player->Play(key, SpatialPosition(), true)
                              : player->Play(key, player->Origin().position(), std::nullopt);
    if (!played && logOnFailure)
        engine::Log::Warning(
            "[AnimationSoundEventDispatcher] Failed to play sound key '", key, "' from profile '",
            player->Profile() ? player->Profile()->name : std::string("null"), "'.");
    return played;
}

void AnimationSoundEventDispatcher::PlaySound(const std::string& key) {
    TryPlayKey(key, true);
}
void AnimationSoundEventDispatcher::PlaySoundById(const std::string& key) {
    TryPlayKey(key, true);
}

// Unlike playback by key, a missing event or player ends this without a warning.
void AnimationSoundEventDispatcher::PlaySound(const Audio::SoundEvent* event) {
    SoundProfilePlayer* player = EnsurePlayer();
    if (!event || !player) return;
    if (playSpatial)
        player->Play(event, SpatialPosition(), true);
    else
        player->Play(event, player->Origin().position(), std::nullopt);
}

// Needs no profile player, so clips still play on objects that have none.
void AnimationSoundEventDispatcher::PlayClip(const engine::AudioClip* clip) {
    SoundManager* manager = SoundManager::TryGetInstance();
    if (!clip || !manager) return;
    if (playSpatial)
        manager->PlaySFX(clip, SpatialPosition(), 1, 1);
    else
        manager->PlaySFX(clip, 1.0f);
}

// A slot that returns false leads to the fallback key: PlayAttack tries PlayAttackSound, then the
// key "Attack" by default. Clearing the fallback key turns this second try off, along with its
// warning.
void AnimationSoundEventDispatcher::PlaySlotOrKey(bool (SoundProfilePlayer::*slot)(),
                                                  const std::string& fallbackKey) {
    SoundProfilePlayer* player = EnsurePlayer();
    if (!player) return;
    if ((player->*slot)()) return;
    TryPlayKey(fallbackKey, !fallbackKey.empty());
}

void AnimationSoundEventDispatcher::PlayAttack() {
    PlaySlotOrKey(&SoundProfilePlayer::PlayAttackSound, attackFallbackKey);
}
void AnimationSoundEventDispatcher::PlayHit() {
    PlaySlotOrKey(&SoundProfilePlayer::PlayHitSound, hitFallbackKey);
}
void AnimationSoundEventDispatcher::PlayDeath() {
    PlaySlotOrKey(&SoundProfilePlayer::PlayDeathSound, deathFallbackKey);
}

// The result says whether the name was recognised, not whether a sound was heard: "PlayAttack"
// without a player still returns true.
bool AnimationSoundEventDispatcher::OnAnimationEvent(const engine::AnimationEvent& event) {
    const std::string_view name = event.name;
    if (name == "PlaySound" || name == "PlaySoundById") {
        TryPlayKey(std::string(event.text), true);
    } else if (name == "PlayClip") {
        if (auto* clips = engine::Runtime::Current().TryService<engine::AudioClipLibrary>())
            PlayClip(clips->Find(event.text));
    } else if (name == "PlayAttack") {
        PlayAttack();
    } else if (name == "PlayHit") {
        PlayHit();
    } else if (name == "PlayDeath") {
        PlayDeath();
    } else {
        return false;
    }
    return true;
}

namespace GameSystem {

void ItemDropSoundHelper::Awake() {
    // Looks on this object only, not on its parents, and only once; if nothing is found,
    // PlayDropSound warns on each call.
    if (!soundPlayer) soundPlayer = GetComponent<SoundProfilePlayer>();
}

void ItemDropSoundHelper::OnItemDropped() {
    // Each call starts its own routine, so two drops within the delay give two sounds.
    StartRoutine(DropLater());
}

engine::Routine ItemDropSoundHelper::DropLater() {
    co_await engine::WaitForSeconds(delayAfterDrop);
    PlayDropSound();
}

void ItemDropSoundHelper::PlayDropSound() {
    if (!soundPlayer) {
        engine::Log::Warning("[ItemDropSoundHelper] SoundProfilePlayer not found on ",
                             gameObject().name());
        return;
    }
    soundPlayer->PlayDropSound();
}

void ItemDropSoundHelper::PlayDropSoundFor(engine::GameObject* target) {
    if (!target) return;
    // A helper on the target ends the search even if it has no player of its own; it then logs its
    // own warning and the lookup below is not tried.
    if (auto* helper = target->GetComponent<ItemDropSoundHelper>()) {
        helper->PlayDropSound();
        return;
    }
    if (auto* player = target->GetComponent<SoundProfilePlayer>()) {
        player->PlayDropSound();
        return;
    }
    engine::Log::Warning("[ItemDropSoundHelper] No sound component found on ", target->name());
}

}  // namespace GameSystem
