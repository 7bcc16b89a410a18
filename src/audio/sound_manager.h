#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_event.h"
#include "audio/sound_libraries.h"
#include "core/chapter_type.h"
#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "engine/util/json_record.h"

namespace Audio {
class SoundProfile;
class SoundProfilePlayer;
}  // namespace Audio

// The one place the game makes sound: four mixer groups whose levels and mutes persist in the
// preference store, positional effects on a pool of reusable emitters, interface one-shots
// on their own source, and music on two sources that crossfade, with a low-pass on each.
// Main thread only; delayed plays, emitter returns and the crossfade are routines of this
// component. The settings are applied once, at Start (Initialized).
//
// Made by the game scene; the sources, the emitter root and the filters are made at wake
// when the scene gives none, and the clips come from the run's AudioContent. Files:
// sound_manager.cpp (creation, settings, dispatch, effects, interface, emitters),
// sound_manager_music.cpp (music channel and crossfade), sound_manager_named.cpp (the named
// sounds and music of the libraries).
class SoundManager : public Singleton<SoundManager>, public ISoundManager {
  public:
    // Each volume name is an exposed mixer parameter in dB and the float preference holding
    // the linear volume; each mute key an int preference (1 muted).
    static constexpr const char* MasterVolumeParam = "MasterVolume";
    static constexpr const char* BGMVolumeParam = "BGMVolume";
    static constexpr const char* SFXVolumeParam = "SFXVolume";
    static constexpr const char* UIVolumeParam = "UIVolume";
    static constexpr const char* MasterVolumeMuteKey = "MasterVolumeMute";
    static constexpr const char* BGMVolumeMuteKey = "BGMVolumeMute";
    static constexpr const char* SFXVolumeMuteKey = "SFXVolumeMute";
    static constexpr const char* UIVolumeMuteKey = "UIVolumeMute";

    engine::AudioMixer* masterMixer = nullptr;
    engine::AudioSource* FadeAbgmAidioSource = nullptr;
    engine::AudioSource* FadeBbgmAidioSource = nullptr;
    engine::AudioSource* sfxAudioSource = nullptr;
    engine::AudioSource* uiAudioSource = nullptr;
    int pooledEmitterCapacity = 12;
    bool logMissingEvents = true;
    const Audio::ObstacleSoundLibrary* obstacleSounds = nullptr;
    const Audio::ItemSoundLibrary* itemSounds = nullptr;
    const Audio::UISoundLibrary* uiSounds = nullptr;
    const Audio::BlessingEffectSoundLibrary* blessingEffectSounds = nullptr;
    const Audio::BlessingMechanismSoundLibrary* blessingMechanismSounds = nullptr;
    Audio::ClipRef defaultBGM = nullptr, shopBGM = nullptr, blessingBGM = nullptr,
                   potRoomBGM = nullptr, gameOverBGM = nullptr;
    Audio::ClipRef combatBGM_Prison = nullptr, combatBGM_Library = nullptr,
                   combatBGM_Sewer = nullptr, combatBGM_Training = nullptr,
                   combatBGM_Kitchen = nullptr;
    std::deque<engine::Ref<engine::AudioSource>> pooledEmitters;
    engine::GameObject* emitterRoot = nullptr;
    engine::AudioMixerGroup* defaultSfxMixerGroup = nullptr;
    engine::AudioMixerGroup* defaultUiMixerGroup = nullptr;
    engine::AudioLowPassFilter* bgmLowPassA = nullptr;
    engine::AudioLowPassFilter* bgmLowPassB = nullptr;
    float defaultLowPassCutoff = 22000;
    engine::RoutineHandle crossFadeRoutine;
    float minVolume = -80;
    BGMPlayingType currentPlayingBGM = BGMPlayingType::None;

    // Scene files set these; the rest is made at wake.
    TESSERA_FIELDS(pooledEmitterCapacity, logMissingEvents, defaultLowPassCutoff, minVolume)

    // ---- settings
    // Clamp to 0..1, set the group's level, store the volume, save the store. A volume that is
    // not a number is refused with a warning.
    void SetMasterVolume(float linear);
    void SetBGMVolume(float linear);
    void SetSFXVolume(float linear);
    void SetUIVolume(float linear);
    // Muting sets the level to minVolume; unmuting to the stored volume's level.
    void SetMasterMute(bool isMute);
    void SetBGMMute(bool isMute);
    void SetSFXMute(bool isMute);
    void SetUIMute(bool isMute);
    // The stored volume, 1 when absent or not a number.
    float GetMasterVolume() const;
    float GetBGMVolume() const;
    float GetSFXVolume() const;
    float GetUIVolume() const;
    bool GetMasterMute() const;
    bool GetBGMMute() const;
    bool GetSFXMute() const;
    bool GetUIMute() const;
    static float ConvertLinearToDB(float linear);
    // Applies the saved document's volumes and switches; run once at Start.
    void Initialized();

    // The settings' switches: the toggle sound, the mute from the switch's present state,
    // the switch flipped in the meta record and a MetaOnly checkpoint written at once, so a
    // kill right after the switch keeps it. False without a save manager.
    bool SwitchMusic();
    bool SwitchSound();

    // ---- playback
    bool Play(const Audio::SoundProfile* profile, std::string_view key,
              const Audio::SoundPlaybackRequest& request);
    bool Play(const Audio::SoundEvent* event, const Audio::SoundPlaybackRequest& request);
    bool Play(const Audio::SoundEvent* event, const Audio::SoundProfilePlayer* player);
    bool Play(const Audio::SoundEvent* event);
    bool PlayLifecycleClip(const Audio::LifecycleClip* clip, engine::Vec3 position,
                           engine::AudioMixerGroup* groupOverride, const void* owner = nullptr);
    void PlaySFX(Audio::ClipRef clip, float volumeScale);
    void PlaySFX(Audio::ClipRef clip, engine::Vec3 position, float volumeScale, float spatialBlend);
    void PlayUI(Audio::ClipRef clip, float volumeScale);
    void StopBGM();
    void SetLowPassCutoff(float hz);
    void ResetLowPassFilters();
    // Stops the loops `owner` started and hands their emitters back; returns how many.
    int StopLoopsOf(const void* owner);

    // ---- named sounds (sound_manager_named.cpp)
    void PlayPotBreakSound(engine::Vec3 position, float volumeScale) override;
    void PlayWallHitSound(engine::Vec3 position, float volumeScale) override;
    void PlayWallBreakSound(engine::Vec3 position, float volumeScale) override;
    void PlayBoxBreakSound(engine::Vec3 position, float volumeScale) override;
    void PlaySkeletonBreakSound(engine::Vec3 position, float volumeScale) override;
    void PlayBlessingSpawnSound(engine::Vec3 position) override;
    void PlayBlessingActivateSound(engine::Vec3 position) override;
    void PlayBlessingTriggerSound(engine::Vec3 position) override;
    void PlayBlessingAcquireSound(engine::Vec3 position) override;
    void PlayBlessingFloatAwaySound(engine::Vec3 position) override;
    void PlayBlessingMechanismSound(Audio::BlessingMechanismType type, engine::Vec3 position);
    void PlayBlessingEffectSound(BlessEffectType type, engine::Vec3 position);
    void PlayBlessingSoundByName(const std::string& name, engine::Vec3 position) override;
    void PlayNovaEffectSound(engine::Vec3 position) override { PlayBlessingSoundByName("nova", position); }
    void PlayIceNovaEffectSound(engine::Vec3 position) override {
        PlayBlessingSoundByName("ice nova", position);
    }
    void PlayHandaxeEffectSound(engine::Vec3 position) override {
        PlayBlessingSoundByName("handaxe", position);
    }
    void PlayJavelinEffectSound(engine::Vec3 position) override {
        PlayBlessingSoundByName("javelin", position);
    }
    void PlayJavelinExplodeEffectSound(engine::Vec3 position) {
        PlayBlessingSoundByName("javelin explode", position);
    }
    void PlayExplosiveMushroomSpawnSound(engine::Vec3 position) override {
        PlayBlessingSoundByName("explosive mushroom spawn", position);
    }
    void PlayExplosiveMushroomExplodeSound(engine::Vec3 position) {
        PlayBlessingSoundByName("explosive mushroom explode", position);
    }
    void PlayThunderboltEffectSound(engine::Vec3 position) override {
        PlayBlessingSoundByName("thunderbolt", position);
    }
    void PlayGhostSwordEffectSound(engine::Vec3 position) override {
        PlayBlessingSoundByName("ghostsword", position);
    }
    void PlayGhostSwordHitEffectSound(engine::Vec3 position) {
        PlayBlessingSoundByName("ghostswordhit", position);
    }
    bool PlayObjectHitSound(engine::GameObject& object, const std::string& fallbackKey) override;
    bool PlayObjectDeathSound(engine::GameObject& object, const std::string& fallbackKey) override;
    void PlayItemDropSound(const Item& item, engine::Vec3 position) override;
    void PlayItemPickupSound(const Item& item, engine::Vec3 position) override;

    void PlayClickSound(float volumeScale);
    void PlayPopupUISmallSound();
    void PlayPopupUISmallCloseSound();
    void PlayToggleUISound();
    void PlayUISound(Audio::UIActionType type, float volumeScale);
    // The interface's calls through the core's sound interface; an action names a
    // UIActionType ("BingoSlotHover", "Cancel", ...).
    void PlayUIPopupSmall() override { PlayPopupUISmallSound(); }
    void PlayUIPopupSmallClose() override { PlayPopupUISmallCloseSound(); }
    void PlayUISound(const std::string& action, float volumeScale) override;
    // Each does nothing without a manager.
    static void PlayUIClick();
    static void PlayUIToggle();
    static void PlayUISoundStatic(Audio::UIActionType type, float volumeScale);

    void PlayDefaultBGM() override;
    void PlayShopBGM() override;
    void PlayBlessingBGM() override;
    void PlayPotRoomBGM() override;
    void PlayGameOverBGM() override;
    void PlayCombatBGM(ChapterType chapter);
    void PlayRoomBGM(Audio::ClipRef clip, const std::string& label);

    // The pool's clip by name (the object pool's effects name their clips).
    void PlaySFX(const std::string& clip, float volumeScale) override;

    // For tests and the run summary.
    size_t idleEmitters() const { return pooledEmitters.size(); }
    size_t loopCount() const { return loops_.size(); }

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void Start() override;
    // Stops the owner-less loops of a scene that was unloaded.
    void Update() override;

  private:
    // A loop without an owner belongs to the scene it was asked in: it stops when that
    // scene's anchor (an object the manager puts into the scene) goes with the scene.
    struct Loop {
        const void* owner;
        engine::Ref<engine::AudioSource> emitter;
        engine::Ref<engine::GameObject> scene;
    };

    void SetVolume(const char* parameter, float linear);
    float GetVolume(const char* parameter) const;
    void SetMute(const char* parameter, const char* muteKey, bool isMute);
    bool GetMute(const char* muteKey) const;
    void MakeMissingSources();
    void EnsureEmitterRoot();
    void EnsureLowPassFilters();
    void TakeContent();

    void PlaySfxEvent(const Audio::SoundEvent& event, const Audio::SoundPlaybackRequest& request);
    void PlaySfxImmediate(const Audio::SoundEvent& event, engine::Vec3 position,
                          engine::AudioMixerGroup* group, float spatialBlend, const void* owner);
    void PlayUiEvent(const Audio::SoundEvent& event);
    void PlayUiImmediate(const Audio::SoundEvent& event);
    void PlayBgmEvent(const Audio::SoundEvent& event);
    engine::AudioSource* GetEmitter();
    void ReleaseEmitter(engine::AudioSource* emitter);

    engine::Routine DelayedSfx(Audio::SoundEvent event, engine::Vec3 position,
                               engine::AudioMixerGroup* group, float spatialBlend,
                               const void* owner);
    engine::Routine DelayedUi(Audio::SoundEvent event);
    engine::Routine ReleaseWhenDone(engine::Ref<engine::AudioSource> emitter);
    engine::Routine BGMCrossFade(engine::AudioSource* fadeOutSource,
                                 engine::AudioSource* fadeInSource, float duration,
                                 float targetVolume);

    // Named effects: the library (warned when unset), then the clip (warned when unset).
    template <class Library>
    void PlayFromLibrary(const Library* library, const char* libraryMessage, Audio::ClipRef clip,
                         const std::string& clipMessage, engine::Vec3 position, float volumeScale);

    engine::Ref<engine::GameObject> SceneAnchor();

    std::vector<Loop> loops_;
    engine::Ref<engine::GameObject> sceneAnchor_;
};
