/*
 * Turns a key, an event or a slot of the current profile into a call on the SoundManager. Keys go
 * through the profile's lookup and end in the event overload of Play; slots go through PlaySlot to
 * PlayLifecycleClip. Both paths pass this component as owner, and OnDisable and OnDestroy use that
 * same owner to stop its loops. The manager is fetched anew for each operation, so a missing one
 * gives false instead of a crash.
 */
#include "audio/sound_profile_player.h"

#include "audio/sound_manager.h"
#include "audio/sound_profile.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"

namespace Audio {

void SoundProfilePlayer::Awake() {
    // An origin set beforehand wins; without one, Origin() still falls back to the object's own
    // transform.
    if (!origin && autoAssignOrigin) origin = &transform();
}

engine::Transform& SoundProfilePlayer::Origin() const {
    return origin ? *origin : transform();
}

bool SoundProfilePlayer::Play(const std::string& key) {
    return Play(key, Origin().position(), std::nullopt);
}

bool SoundProfilePlayer::Play(const std::string& key, engine::Vec3 worldPosition,
                              std::optional<bool> forceSpatial) {
    // A blank key ends here, before the lookup, so it logs no missing-key warning.
    if (!profile || TrimBlanks(key).empty()) return false;
    const SoundEvent* event = nullptr;
    if (profile->TryGetEvent(key, event)) return Play(event, worldPosition, forceSpatial);
    if (logMissingKeys)
        engine::Log::Warning("[SoundProfilePlayer] Key '", key, "' not found in profile '",
                             profile->name, "'.");
    return false;
}

bool SoundProfilePlayer::Play(const SoundEvent* event, engine::Vec3 worldPosition,
                              std::optional<bool> forceSpatial) {
    SoundManager* manager = SoundManager::TryGetInstance();
    if (!event || !event->clip || !manager) return false;
    SoundPlaybackRequest request;
    request.worldPosition = worldPosition;
    request.hasWorldPosition = true;
    // Three cases: true forces 1, false forces 0, and an empty optional leaves the request's
    // spatial blend override untouched.
    if (forceSpatial) request.spatialBlendOverride = *forceSpatial ? 1.0f : 0.0f;
    // The event's own mixer group goes before the player's outputOverride.
    request.mixerOverride = event->mixerOverride ? event->mixerOverride : outputOverride;
    request.owner = this;
    return manager->Play(event, request);
}

bool SoundProfilePlayer::Play(const SoundEvent* event) {
    return Play(event, Origin().position(), std::nullopt);
}

bool SoundProfilePlayer::PlayLifecycleClip(const LifecycleClip* clip) {
    SoundManager* manager = SoundManager::TryGetInstance();
    if (!clip || !clip->clip || !manager) return false;
    return manager->PlayLifecycleClip(clip, Origin().position(), outputOverride, this);
}

// The member pointer picks the slot from whichever profile is set at the time of the call, so
// SetProfile takes effect on the next sound. An empty slot returns false without a log.
bool SoundProfilePlayer::PlaySlot(const LifecycleClip SoundProfile::*slot) {
    if (!profile || !(profile->*slot).clip) return false;
    return PlayLifecycleClip(&(profile->*slot));
}

bool SoundProfilePlayer::PlayAttackSound() {
    return PlaySlot(&SoundProfile::attackSound);
}
bool SoundProfilePlayer::PlayHitSound() {
    return PlaySlot(&SoundProfile::hitSound);
}
bool SoundProfilePlayer::PlayDeathSound() {
    return PlaySlot(&SoundProfile::deathSound);
}
bool SoundProfilePlayer::PlaySkillChargeSound() {
    return PlaySlot(&SoundProfile::skillChargeSound);
}
bool SoundProfilePlayer::PlayChargeReadySound() {
    return PlaySlot(&SoundProfile::chargeReadySound);
}
bool SoundProfilePlayer::PlaySkillSound() {
    return PlaySlot(&SoundProfile::skillSound);
}
bool SoundProfilePlayer::PlaySkillHitSound() {
    return PlaySlot(&SoundProfile::skillHitSound);
}
bool SoundProfilePlayer::PlayMoveSound() {
    return PlaySlot(&SoundProfile::moveSound);
}
bool SoundProfilePlayer::PlayDropSound() {
    return PlaySlot(&SoundProfile::dropSound);
}

}  // namespace Audio

namespace {
bool PlaySlotOrKey(engine::GameObject& object, bool (Audio::SoundProfilePlayer::*slot)(),
                   const std::string& fallbackKey) {
    auto* player = object.GetComponentInParent<Audio::SoundProfilePlayer>();
    if (!player) return false;
    // A false from the slot, for whatever reason, leads to the fallback key. With no hit clip and
    // the key "hit", the profile's "hit" event is tried; an empty key ends with false.
    if ((player->*slot)()) return true;
    return !fallbackKey.empty() && player->Play(fallbackKey);
}
}  // namespace

bool SoundManager::PlayObjectHitSound(engine::GameObject& object, const std::string& fallbackKey) {
    return PlaySlotOrKey(object, &Audio::SoundProfilePlayer::PlayHitSound, fallbackKey);
}

bool SoundManager::PlayObjectDeathSound(engine::GameObject& object,
                                        const std::string& fallbackKey) {
    return PlaySlotOrKey(object, &Audio::SoundProfilePlayer::PlayDeathSound, fallbackKey);
}

namespace Audio {

void SoundProfilePlayer::OnDisable() {
    // The manager may already be gone during shutdown, so it is tested before use.
    if (SoundManager* manager = SoundManager::TryGetInstance()) manager->StopLoopsOf(this);
}

void SoundProfilePlayer::OnDestroy() {
    if (SoundManager* manager = SoundManager::TryGetInstance()) manager->StopLoopsOf(this);
}

}  // namespace Audio
