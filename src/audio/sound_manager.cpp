/*
 * Plays the game's sounds and keeps the volume and mute of each mixer group. Awake fills the slots
 * that are still empty with a mixer, sources, filters and content, then offers the manager as
 * ISoundManager. The Play overloads narrow down to one that sends an event to the interface, music
 * or effect channel. Interface sounds share one source, while positioned effects borrow an emitter
 * each from a pool and give it back when they end. Looping effects are listed in loops_ until
 * their owner stops them or their scene anchor is gone. Settings go to the mixer and the
 * preferences together.
 */
#include "audio/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_content.h"
#include "audio/sound_profile.h"
#include "audio/sound_profile_player.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/util/log.h"

using Audio::SoundEvent;
using Audio::SoundPlaybackRequest;

// ---- creation

void SoundManager::OnSingletonAwake() {
    // The order matters: sources look up their groups in the mixer, the default groups and the
    // filters are read from the sources, and the service is offered last, when all of it is in
    // place.
    auto& audio = engine::Runtime::Current().Service<engine::AudioEngine>();
    if (!masterMixer) masterMixer = &audio.mixer();
    MakeMissingSources();
    if (sfxAudioSource) defaultSfxMixerGroup = sfxAudioSource->outputAudioMixerGroup;
    if (uiAudioSource) defaultUiMixerGroup = uiAudioSource->outputAudioMixerGroup;
    EnsureEmitterRoot();
    EnsureLowPassFilters();
    TakeContent();
    GameServices::Current().Provide<ISoundManager>(*this, *this);
}

void SoundManager::OnSingletonDestroy() {
    GameServices::Current().Withdraw<ISoundManager>(*this);
}

void SoundManager::Start() {
    Initialized();
}

// The game scene names no sources: the manager makes its own, one object each under it.
void SoundManager::MakeMissingSources() {
    // Fills empty slots only, so a source assigned beforehand keeps its own group and loop
    // setting. masterMixer must be set, since it is used here without a check.
    auto make = [&](engine::AudioSource*& slot, const char* name, std::string_view group,
                    bool loop) {
        if (slot) return;
        engine::GameObject& object =
            engine::Runtime::Current().CreateGameObject(name, &gameObject());
        slot = &object.AddComponent<engine::AudioSource>();
        slot->outputAudioMixerGroup = masterMixer->FindGroup(group);
        slot->loop = loop;
    };
    make(FadeAbgmAidioSource, "BGM A", engine::AudioMixer::kMusic, true);
    make(FadeBbgmAidioSource, "BGM B", engine::AudioMixer::kMusic, true);
    make(sfxAudioSource, "SFX", engine::AudioMixer::kEffects, false);
    make(uiAudioSource, "UI", engine::AudioMixer::kInterface, false);
}

// Does nothing once the root exists, so GetEmitter can call it before each use.
void SoundManager::EnsureEmitterRoot() {
    if (emitterRoot) return;
    emitterRoot = &engine::Runtime::Current().CreateGameObject("SFXEmitters", nullptr);
    emitterRoot->transform().SetParent(&transform(), true);
}

void SoundManager::EnsureLowPassFilters() {
    // The default ends up as the highest of 1000 Hz, its own value and the cutoffs of the filters
    // found. With a default of 800 and filters at 5000 and 12000 it goes 800, 1000, 5000, 12000,
    // and both filters are then set to 12000.
    defaultLowPassCutoff = std::max(defaultLowPassCutoff, 1000.0f);
    auto ensure = [&](engine::AudioSource* source, engine::AudioLowPassFilter*& filter) {
        if (!source) return;
        if (!filter) filter = source->GetComponent<engine::AudioLowPassFilter>();
        if (!filter) filter = &source->gameObject().AddComponent<engine::AudioLowPassFilter>();
        filter->SetEnabled(true);
        if (filter->cutoffFrequency > defaultLowPassCutoff)
            defaultLowPassCutoff = filter->cutoffFrequency;
    };
    ensure(FadeAbgmAidioSource, bgmLowPassA);
    ensure(FadeBbgmAidioSource, bgmLowPassB);
    SetLowPassCutoff(defaultLowPassCutoff);
}

void SoundManager::TakeContent() {
    auto& content = engine::Runtime::Current().Service<AudioContent>();
    // Loading must come first, because the music clips are copied out of the content below. The
    // libraries are held by pointer into the AudioContent service instead, which must therefore
    // outlive their use here.
    if (!content.loaded()) content.EnsureLoaded(engine::Application::contentRoot());
    if (!obstacleSounds) obstacleSounds = &content.obstacleSounds;
    if (!itemSounds) itemSounds = &content.itemSounds;
    if (!uiSounds) uiSounds = &content.uiSounds;
    if (!blessingEffectSounds) blessingEffectSounds = &content.blessingEffectSounds;
    if (!blessingMechanismSounds) blessingMechanismSounds = &content.blessingMechanismSounds;
    const AudioContent::Music& m = content.music;
    // A track that is already set wins over the one from the content.
    auto take = [](Audio::ClipRef& slot, Audio::ClipRef clip) {
        if (!slot) slot = clip;
    };
    take(defaultBGM, m.defaultBGM);
    take(shopBGM, m.shopBGM);
    take(blessingBGM, m.blessingBGM);
    take(potRoomBGM, m.potRoomBGM);
    take(gameOverBGM, m.gameOverBGM);
    take(combatBGM_Prison, m.combatBGM_Prison);
    take(combatBGM_Library, m.combatBGM_Library);
    take(combatBGM_Sewer, m.combatBGM_Sewer);
    take(combatBGM_Training, m.combatBGM_Training);
    take(combatBGM_Kitchen, m.combatBGM_Kitchen);
}

// ---- settings

float SoundManager::ConvertLinearToDB(float linear) {
    // The floor keeps log10 away from zero: 1 gives 0 dB, 0.5 about -6 dB, and 0 is raised to
    // 0.0001, which gives -80 dB.
    return 20.0f * std::log10(std::max(linear, 0.0001f));
}

void SoundManager::SetVolume(const char* parameter, float linear) {
    // Checked before the clamp, because std::clamp lets NaN through and it would then reach both
    // the mixer and the stored preferences.
    if (!std::isfinite(linear)) {
        engine::Log::Warning("[SoundManager] ", parameter, ": volume ", linear,
                             " is not a number; ignored");
        return;
    }
    linear = std::clamp(linear, 0.0f, 1.0f);
    if (masterMixer) masterMixer->SetFloat(parameter, ConvertLinearToDB(linear));
    engine::Application::preferences().SetFloat(parameter, linear);
    engine::Application::SavePreferences();
}

float SoundManager::GetVolume(const char* parameter) const {
    float stored = engine::Application::preferences().GetFloat(parameter, 1.0f);
    // A stored value that isn't finite counts as full volume, like a missing one.
    return std::isfinite(stored) ? stored : 1.0f;
}

// Muting lowers the mixer level but leaves the stored volume alone, so unmuting can work the level
// out again: a stored 0.5 returns as about -6 dB.
void SoundManager::SetMute(const char* parameter, const char* muteKey, bool isMute) {
    if (masterMixer)
        masterMixer->SetFloat(parameter,
                              isMute ? minVolume : ConvertLinearToDB(GetVolume(parameter)));
    engine::Application::preferences().SetInt(muteKey, isMute ? 1 : 0);
    engine::Application::SavePreferences();
}

bool SoundManager::GetMute(const char* muteKey) const {
    return engine::Application::preferences().GetInt(muteKey, 0) == 1;
}

// The setters and getters from here on only choose the group's parameter and mute key; the two
// must belong to the same group.
void SoundManager::SetMasterVolume(float v) {
    SetVolume(MasterVolumeParam, v);
}
void SoundManager::SetBGMVolume(float v) {
    SetVolume(BGMVolumeParam, v);
}
void SoundManager::SetSFXVolume(float v) {
    SetVolume(SFXVolumeParam, v);
}
void SoundManager::SetUIVolume(float v) {
    SetVolume(UIVolumeParam, v);
}
void SoundManager::SetMasterMute(bool m) {
    SetMute(MasterVolumeParam, MasterVolumeMuteKey, m);
}
void SoundManager::SetBGMMute(bool m) {
    SetMute(BGMVolumeParam, BGMVolumeMuteKey, m);
}
void SoundManager::SetSFXMute(bool m) {
    SetMute(SFXVolumeParam, SFXVolumeMuteKey, m);
}
void SoundManager::SetUIMute(bool m) {
    SetMute(UIVolumeParam, UIVolumeMuteKey, m);
}
float SoundManager::GetMasterVolume() const {
    return GetVolume(MasterVolumeParam);
}
float SoundManager::GetBGMVolume() const {
    return GetVolume(BGMVolumeParam);
}
float SoundManager::GetSFXVolume() const {
    return GetVolume(SFXVolumeParam);
}
float SoundManager::GetUIVolume() const {
    return GetVolume(UIVolumeParam);
}
bool SoundManager::GetMasterMute() const {
    return GetMute(MasterVolumeMuteKey);
}
bool SoundManager::GetBGMMute() const {
    return GetMute(BGMVolumeMuteKey);
}
bool SoundManager::GetSFXMute() const {
    return GetMute(SFXVolumeMuteKey);
}
bool SoundManager::GetUIMute() const {
    return GetMute(UIVolumeMuteKey);
}

// Copies the saved settings into the mixer and preferences. Volumes go before mutes: SetVolume
// writes an audible level whatever the mute, and SetMute(false) reads back the volume just stored.
// The interface group follows the effects flag, and the master group is left as it is. Without a
// mixer or save data nothing changes.
void SoundManager::Initialized() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!masterMixer || !save) return;
    const MetaSave* meta = save->Meta();
    if (!meta) return;
    SetBGMVolume(meta->bgmVolume);
    SetSFXVolume(meta->sfxVolume);
    SetBGMMute(!meta->isBgmOn);
    SetSFXMute(!meta->isSfxOn);
    SetUIMute(!meta->isSfxOn);
}

// Returns false, with nothing changed, when there is no save data.
bool SoundManager::SwitchMusic() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!save || !save->Meta()) return false;
    PlayToggleUISound();
    MetaSave& meta = *save->Meta();
    // The flag still holds the old state here: if music was on, true is passed and mutes it, and
    // the flag turns false afterwards. Flipping it first would reverse the result.
    SetBGMMute(meta.isBgmOn);
    meta.isBgmOn = !meta.isBgmOn;
    save->SaveCheckpoint(SaveMode::MetaOnly, true);
    return true;
}

bool SoundManager::SwitchSound() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!save || !save->Meta()) return false;
    PlayToggleUISound();
    MetaSave& meta = *save->Meta();
    // One saved flag drives both groups, so both mutes are set from its old value before it flips.
    SetSFXMute(meta.isSfxOn);
    SetUIMute(meta.isSfxOn);
    meta.isSfxOn = !meta.isSfxOn;
    save->SaveCheckpoint(SaveMode::MetaOnly, true);
    return true;
}

// ---- dispatch

bool SoundManager::Play(const Audio::SoundProfile* profile, std::string_view key,
                        const SoundPlaybackRequest& request) {
    // A missing profile or blank key fails silently; only a real key that the profile lacks is
    // logged, and only with logMissingEvents on.
    if (!profile || Audio::TrimBlanks(key).empty()) return false;
    const SoundEvent* event = nullptr;
    if (profile->TryGetEvent(key, event)) return Play(event, request);
    if (logMissingEvents)
        engine::Log::Warning("[SoundManager] Key '", key, "' not found in SoundProfile '",
                             profile->name, "'.");
    return false;
}

// The overloads taking a profile, a player or a bare event end here. True means the event had a
// clip and was handed to its channel, possibly to start after its delay. Only the effect channel
// uses the request; the other two ignore position, blend and owner.
bool SoundManager::Play(const SoundEvent* event, const SoundPlaybackRequest& request) {
    if (!event || !event->clip) return false;
    switch (event->eventType) {
        case Audio::SoundEventType::UI:
            PlayUiEvent(*event);
            break;
        case Audio::SoundEventType::BGM:
            PlayBgmEvent(*event);
            break;
        default:
            PlaySfxEvent(*event, request);
            break;
    }
    return true;
}

bool SoundManager::Play(const SoundEvent* event, const Audio::SoundProfilePlayer* player) {
    SoundPlaybackRequest request;
    if (player) {
        request.hasWorldPosition = true;
        request.worldPosition = player->Origin().position();
        // PlaySfxEvent ranks the request's group above the event's, so the event's own group has
        // to be put in first or the player's would replace it.
        request.mixerOverride =
            event && event->mixerOverride ? event->mixerOverride : player->OutputOverride();
        request.owner = player;
    }
    return Play(event, request);
}

bool SoundManager::Play(const SoundEvent* event) {
    return Play(event, SoundPlaybackRequest{});
}

// Wraps the slot in a temporary event that keeps the default type and no loop, so it plays once on
// the effect channel. The clip's own group goes before groupOverride.
bool SoundManager::PlayLifecycleClip(const Audio::LifecycleClip* clip, engine::Vec3 position,
                                     engine::AudioMixerGroup* groupOverride, const void* owner) {
    if (!clip || !clip->clip) return false;
    SoundEvent event;
    event.clip = clip->clip;
    event.key = clip->clip->name;
    event.volume = clip->volume;
    event.delay = clip->delay;
    event.pitch = clip->pitch;
    event.spatialBlend = clip->spatialBlend;
    event.mixerOverride = clip->mixerOverride ? clip->mixerOverride : groupOverride;
    SoundPlaybackRequest request;
    request.worldPosition = position;
    request.hasWorldPosition = true;
    request.spatialBlendOverride = clip->spatialBlend;
    request.mixerOverride = event.mixerOverride;
    request.owner = owner;
    return Play(&event, request);
}

// Plays on the shared effects source, without an emitter or a position, so overlapping calls share
// that source's pitch and group.
void SoundManager::PlaySFX(Audio::ClipRef clip, float volumeScale) {
    if (!sfxAudioSource || !clip) return;
    sfxAudioSource->PlayOneShot(clip, volumeScale);
}

void SoundManager::PlaySFX(Audio::ClipRef clip, engine::Vec3 position, float volumeScale,
                           float spatialBlend) {
    // Tested before the event is built, since the clip's name is read for the key.
    if (!clip) return;
    SoundEvent event;
    event.key = clip->name;
    event.clip = clip;
    event.volume = volumeScale;
    event.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    SoundPlaybackRequest request;
    request.worldPosition = position;
    request.hasWorldPosition = true;
    PlaySfxEvent(event, request);
}

void SoundManager::PlaySFX(const std::string& clip, float volumeScale) {
    const engine::AudioClip* found =
        engine::Runtime::Current().Service<engine::AudioClipLibrary>().Find(clip);
    if (!found) {
        engine::Log::Warning("[SoundManager] no clip named '", clip, "'");
        return;
    }
    PlaySFX(found, volumeScale);
}

void SoundManager::PlayUI(Audio::ClipRef clip, float volumeScale) {
    if (!uiAudioSource || !clip) return;
    // The source is shared with interface events, so pitch and group are set to the defaults
    // before the one-shot.
    uiAudioSource->pitch = 1;
    uiAudioSource->outputAudioMixerGroup = defaultUiMixerGroup;
    uiAudioSource->PlayOneShot(clip, volumeScale);
}

// Both music filters get the same cutoff, so it holds whichever of the two sources is playing.
void SoundManager::SetLowPassCutoff(float hz) {
    if (bgmLowPassA) bgmLowPassA->cutoffFrequency = hz;
    if (bgmLowPassB) bgmLowPassB->cutoffFrequency = hz;
}

void SoundManager::ResetLowPassFilters() {
    SetLowPassCutoff(defaultLowPassCutoff);
}

// ---- effect channel

void SoundManager::PlaySfxEvent(const SoundEvent& event, const SoundPlaybackRequest& request) {
    const engine::Vec3 position =
        request.hasWorldPosition ? request.worldPosition : transform().position();
    // The group is the request's, else the event's, else the default. Position, group and blend
    // are settled now, so a delayed effect starts where it was asked for even if the asker has
    // moved since.
    engine::AudioMixerGroup* group = request.mixerOverride ? request.mixerOverride
                                     : event.mixerOverride ? event.mixerOverride
                                                           : defaultSfxMixerGroup;
    float blend = request.spatialBlendOverride.value_or(event.spatialBlend);
    // A blend that isn't finite becomes 0 (flat), because clamp alone would pass NaN on; 1.4
    // becomes 1.
    blend = std::clamp(std::isfinite(blend) ? blend : 0.0f, 0.0f, 1.0f);
    if (event.delay > 0)
        StartRoutine(DelayedSfx(event, position, group, blend, request.owner));
    else
        PlaySfxImmediate(event, position, group, blend, request.owner);
}

// The event is taken by value because the routine outlives the call: PlayLifecycleClip, for one,
// passes an event from its own stack.
engine::Routine SoundManager::DelayedSfx(SoundEvent event, engine::Vec3 position,
                                         engine::AudioMixerGroup* group, float spatialBlend,
                                         const void* owner) {
    co_await engine::WaitForSeconds(event.delay);
    PlaySfxImmediate(event, position, group, spatialBlend, owner);
}

void SoundManager::PlaySfxImmediate(const SoundEvent& event, engine::Vec3 position,
                                    engine::AudioMixerGroup* group, float spatialBlend,
                                    const void* owner) {
    engine::AudioSource* emitter = GetEmitter();
    if (!emitter) return;
    // Pooled emitters come back with the settings of their last use, so position, blend, pitch and
    // volume are all written again before Play. They were also switched off on release, hence
    // SetActive first.
    emitter->transform().SetPosition(position);
    emitter->outputAudioMixerGroup = group ? group : defaultSfxMixerGroup;
    emitter->spatialBlend = spatialBlend;
    emitter->pitch = event.pitch;
    emitter->volume = event.volume;
    emitter->loop = event.loop;
    emitter->clip = event.clip;
    emitter->gameObject().SetActive(true);
    emitter->Stop();
    emitter->Play();
    // A loop has no end to wait for, so it is listed for StopLoopsOf or, without an owner, tied to
    // the scene anchor. Any other sound is watched by a routine until it ends. An emitter thus has
    // one holder that releases it.
    if (event.loop)
        loops_.push_back({owner, engine::Ref<engine::AudioSource>(emitter),
                          owner ? engine::Ref<engine::GameObject>() : SceneAnchor()});
    else
        StartRoutine(ReleaseWhenDone(engine::Ref<engine::AudioSource>(emitter)));
}

engine::Routine SoundManager::ReleaseWhenDone(engine::Ref<engine::AudioSource> emitter) {
    // The reference is tested again each frame, as the emitter may be gone by then; ReleaseEmitter
    // accepts null.
    while (emitter && emitter->isPlaying())
        co_await engine::NextFrame();
    ReleaseEmitter(emitter.get());
}

// Loops without an owner share one anchor object. Once it is gone Update ends them, and the next
// such loop makes a new anchor.
engine::Ref<engine::GameObject> SoundManager::SceneAnchor() {
    if (!sceneAnchor_)
        sceneAnchor_ = &engine::Runtime::Current().CreateGameObject("SoundSceneAnchor");
    return sceneAnchor_;
}

void SoundManager::Update() {
    for (size_t i = 0; i < loops_.size();) {
        const Loop& loop = loops_[i];
        // Loops with an owner are passed over here; they run until StopLoopsOf.
        if (loop.owner || loop.scene.get()) {
            ++i;
            continue;
        }
        // Read before the erase, which leaves the loop reference invalid. The index stays put
        // because the next entry moves into this place.
        engine::AudioSource* emitter = loop.emitter.get();
        loops_.erase(loops_.begin() + std::ptrdiff_t(i));
        ReleaseEmitter(emitter);
    }
}

// Owners are compared by address and never dereferenced. With loops of A, B and A, stopping A
// removes the first and third and returns 2. A null owner matches the loops that have none.
int SoundManager::StopLoopsOf(const void* owner) {
    int stopped = 0;
    for (size_t i = 0; i < loops_.size();) {
        if (loops_[i].owner != owner) {
            ++i;
            continue;
        }
        engine::Ref<engine::AudioSource> emitter = loops_[i].emitter;
        loops_.erase(loops_.begin() + std::ptrdiff_t(i));
        ReleaseEmitter(emitter.get());
        ++stopped;
    }
    return stopped;
}

engine::AudioSource* SoundManager::GetEmitter() {
    EnsureEmitterRoot();
    // Takes the emitter that has been idle longest and drops entries whose object is gone. If none
    // is left, or the capacity is 0 or less, a new one is made.
    if (pooledEmitterCapacity > 0) {
        while (!pooledEmitters.empty()) {
            engine::Ref<engine::AudioSource> idle = pooledEmitters.front();
            pooledEmitters.pop_front();
            if (idle) return idle.get();
        }
    }
    engine::GameObject& object = engine::Runtime::Current().CreateGameObject("SFXEmitter");
    object.transform().SetParent(&emitterRoot->transform(), false);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.loop = false;
    source.outputAudioMixerGroup = defaultSfxMixerGroup;
    source.spatialBlend = 1;
    return &source;
}

// Call it once per emitter taken: a second release could put the same emitter in the pool twice,
// and two sounds would then share it. With a capacity of 2 and two idle emitters, a third is
// destroyed.
void SoundManager::ReleaseEmitter(engine::AudioSource* emitter) {
    if (!emitter) return;
    emitter->Stop();
    emitter->clip = nullptr;
    emitter->gameObject().SetActive(false);
    emitter->outputAudioMixerGroup = defaultSfxMixerGroup;
    emitter->loop = false;
    // With reuse off (a capacity of 0 or less) every released emitter goes.
    if (int(pooledEmitters.size()) < pooledEmitterCapacity)
        pooledEmitters.emplace_back(emitter);
    else
        engine::Runtime::Current().Destroy(emitter->gameObject());
}

// ---- interface channel

void SoundManager::PlayUiEvent(const SoundEvent& event) {
    if (!uiAudioSource) return;
    // As with effects, the delayed path copies the event, so the caller's may be gone when the
    // sound starts.
    if (event.delay > 0)
        StartRoutine(DelayedUi(event));
    else
        PlayUiImmediate(event);
}

engine::Routine SoundManager::DelayedUi(SoundEvent event) {
    co_await engine::WaitForSeconds(event.delay);
    PlayUiImmediate(event);
}

// The event's pitch and group go with its one-shot only: the shared source is set back to
// pitch 1 on the default group, so a later one-shot (PlayUI's too) plays as asked.
void SoundManager::PlayUiImmediate(const SoundEvent& event) {
    if (!uiAudioSource) return;
    uiAudioSource->outputAudioMixerGroup =
        event.mixerOverride ? event.mixerOverride : defaultUiMixerGroup;
    uiAudioSource->pitch = event.pitch;
    uiAudioSource->PlayOneShot(event.clip, event.volume);
    uiAudioSource->pitch = 1;
    uiAudioSource->outputAudioMixerGroup = defaultUiMixerGroup;
}
