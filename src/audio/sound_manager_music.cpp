#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/core/time.h"
#include "engine/util/log.h"

// The current source is the one with the newest music: A after A alone or while A fades in
// (BtoA), B after B alone or while B fades in (AtoB). A request crossfades from it to the
// other one, so the newest music always fades out from where it stands and is never
// restarted from silence.
void SoundManager::PlayBgmEvent(const Audio::SoundEvent& event) {
    engine::AudioSource* a = FadeAbgmAidioSource;
    engine::AudioSource* b = FadeBbgmAidioSource;
    if (!a || !b || !event.clip) return;
    const float duration = std::max(event.fadeTime, 0.0f);
    engine::AudioSource* current = a;
    engine::AudioSource* incoming = b;
    BGMPlayingType fading = BGMPlayingType::AtoB;
    switch (currentPlayingBGM) {
        case BGMPlayingType::None:
        case BGMPlayingType::SourceA:
        case BGMPlayingType::BtoA:
            break;
        case BGMPlayingType::SourceB:
        case BGMPlayingType::AtoB:
            current = b;
            incoming = a;
            fading = BGMPlayingType::BtoA;
            break;
    }
    auto stateOf = [&](const engine::AudioSource* s) {
        return s == a ? BGMPlayingType::SourceA : BGMPlayingType::SourceB;
    };
    if (current->clip == event.clip && current->isPlaying()) {
        // Goes on; a crossfade that is running goes on too and ends on this source.
        current->volume = event.volume;
        current->pitch = event.pitch;
        current->loop = event.loop;
        currentPlayingBGM = stateOf(current);
        return;
    }
    incoming->clip = event.clip;
    incoming->loop = event.loop;
    incoming->pitch = event.pitch;
    if (event.mixerOverride) incoming->outputAudioMixerGroup = event.mixerOverride;
    incoming->volume = 0;
    incoming->Play();
    crossFadeRoutine.Stop();
    crossFadeRoutine = {};
    if (duration > 0) {
        currentPlayingBGM = fading;
        crossFadeRoutine = StartRoutine(BGMCrossFade(current, incoming, duration, event.volume));
    } else {
        current->Stop();
        incoming->volume = event.volume;
        currentPlayingBGM = stateOf(incoming);
    }
}

engine::Routine SoundManager::BGMCrossFade(engine::AudioSource* fadeOutSource,
                                           engine::AudioSource* fadeInSource, float duration,
                                           float targetVolume) {
    const float start = fadeOutSource->isPlaying() ? fadeOutSource->volume : 0.0f;
    float timer = 0;
    while (timer < duration) {
        timer += engine::Time::deltaTime();
        const float t = std::clamp(timer / duration, 0.0f, 1.0f);
        fadeOutSource->volume = start * (1 - t);
        fadeInSource->volume = t * targetVolume;
        co_await engine::NextFrame();
    }
    fadeOutSource->Stop();
    fadeOutSource->volume = 0;
    fadeInSource->volume = targetVolume;
    crossFadeRoutine = {};
    currentPlayingBGM =
        fadeInSource == FadeAbgmAidioSource ? BGMPlayingType::SourceA : BGMPlayingType::SourceB;
}

// A running crossfade is stopped too: left alone it would end by reporting a source playing.
void SoundManager::StopBGM() {
    crossFadeRoutine.Stop();
    crossFadeRoutine = {};
    if (FadeAbgmAidioSource && FadeAbgmAidioSource->isPlaying()) FadeAbgmAidioSource->Stop();
    if (FadeBbgmAidioSource && FadeBbgmAidioSource->isPlaying()) FadeBbgmAidioSource->Stop();
    currentPlayingBGM = BGMPlayingType::None;
    engine::Log::Info("[SoundManager] BGM 중지");
}

void SoundManager::PlayRoomBGM(Audio::ClipRef clip, const std::string& label) {
    if (!clip) {
        engine::Log::Warning("[SoundManager] ", label, " BGM이 설정되지 않았습니다.");
        return;
    }
    Audio::SoundEvent event;
    event.key = clip->name;
    event.eventType = Audio::SoundEventType::BGM;
    event.clip = clip;
    event.volume = 1;
    event.pitch = 1;
    event.loop = true;
    event.fadeTime = 1;
    PlayBgmEvent(event);
    engine::Log::Info("[SoundManager] ", label, " BGM 재생 시작");
}

void SoundManager::PlayDefaultBGM() {
    PlayRoomBGM(defaultBGM, "기본/로비방");
}
void SoundManager::PlayShopBGM() {
    PlayRoomBGM(shopBGM, "상점방");
}
void SoundManager::PlayBlessingBGM() {
    PlayRoomBGM(blessingBGM, "축복방");
}
void SoundManager::PlayPotRoomBGM() {
    PlayRoomBGM(potRoomBGM, "항아리방");
}
void SoundManager::PlayGameOverBGM() {
    PlayRoomBGM(gameOverBGM, "게임오버/미르엘 상점");
}

void SoundManager::PlayCombatBGM(ChapterType chapter) {
    Audio::ClipRef clip = defaultBGM;
    const char* name = nullptr;
    switch (chapter) {
        case ChapterType::Prison:
            clip = combatBGM_Prison, name = "Prison";
            break;
        case ChapterType::Library:
            clip = combatBGM_Library, name = "Library";
            break;
        case ChapterType::Sewer:
            clip = combatBGM_Sewer, name = "Sewer";
            break;
        case ChapterType::Training:
            clip = combatBGM_Training, name = "Training";
            break;
        case ChapterType::Kitchen:
            clip = combatBGM_Kitchen, name = "Kitchen";
            break;
        default:
            break;
    }
    // A chapter's own track that is unset is warned under the chapter's label, not replaced.
    if (!name || (clip && clip == defaultBGM))
        PlayRoomBGM(clip, "기본 전투방");
    else
        PlayRoomBGM(clip, std::string(name) + " 전투방");
}
