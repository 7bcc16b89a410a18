#pragma once

#include <optional>
#include <string>

#include "audio/sound_types.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/vec.h"

namespace engine {
struct AudioMixerGroup;
}

namespace Audio {

// One playable sound: kept in sound profiles under its key, or built on the fly (then keyed
// by its clip's name). Without a clip it is never played.
struct SoundEvent {
    std::string key;
    SoundEventType eventType = SoundEventType::SFX;
    const engine::AudioClip* clip = nullptr;
    float volume = 1;  // music: the crossfade's target volume
    float delay = 0;   // seconds before an effect or interface sound starts; not for music
    float pitch = 1;
    float spatialBlend = 0;  // effects only: 0 flat, 1 fully positional
    bool loop = false;
    float fadeTime = 1.5f;  // music crossfade; 0 or less switches at once
    engine::AudioMixerGroup* mixerOverride = nullptr;
};

// One fixed slot of a profile (attack, hit, death...).
struct LifecycleClip {
    const engine::AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0;
    float delay = 0;
    engine::AudioMixerGroup* mixerOverride = nullptr;

    // With a clip, a volume of 0 or less and a pitch of (about) 0 become 1.
    void EnsureDefaults();
};

// Where and how an event is played. The empty request plays at the manager's own position
// with the event's own blend and group. `owner` is who asked (a profile player): the loops it
// starts are stopped through it (SoundManager::StopLoopsOf).
struct SoundPlaybackRequest {
    engine::Vec3 worldPosition;
    bool hasWorldPosition = false;
    std::optional<float> spatialBlendOverride;
    engine::AudioMixerGroup* mixerOverride = nullptr;
    const void* owner = nullptr;
};

}  // namespace Audio
