/*
 * Builds the JSON snapshot of the game's sound from three places: the live SoundManager for the
 * music state and sources, the stored preferences for the mutes, and the audio engine's null
 * backend for the sounds started. DescribeAudio puts the parts together and uses DescribeSource
 * for one source at a time; it reads this state and changes none of it.
 */
#include "audio/audio_summary.h"

#include "audio/sound_manager.h"
#include "core/data/enum_names.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"

namespace {

engine::Json DescribeSource(const engine::AudioSource* source) {
    if (!source) return nullptr;
    engine::Json out = engine::Json::object();
    out["name"] = source->gameObject().name();
    // The clip field stays present as JSON null when the source holds no clip, so each described
    // source has the same four fields.
    out["clip"] = source->clip ? engine::Json(source->clip->name) : engine::Json(nullptr);
    out["volume"] = source->volume;
    out["playing"] = source->isPlaying();
    return out;
}

}  // namespace

engine::Json DescribeAudio() {
    SoundManager* manager = SoundManager::TryGetInstance();
    if (!manager) return nullptr;
    engine::Json out = engine::Json::object();
    out["musicState"] = EnumName(manager->currentPlayingBGM);
    engine::Json sources = engine::Json::array();
    // Sources that are null are left out, so the array can be shorter than four; tell entries
    // apart by name, not by index.
    for (const engine::AudioSource* source :
         {manager->FadeAbgmAidioSource, manager->FadeBbgmAidioSource, manager->sfxAudioSource,
          manager->uiAudioSource})
        if (source) sources.push_back(DescribeSource(source));
    out["sources"] = std::move(sources);
    engine::Json groups = engine::Json::object();
    struct Group {
        const char* parameter;
        const char* muteKey;
    };
    for (const Group& g :
         {Group{SoundManager::MasterVolumeParam, SoundManager::MasterVolumeMuteKey},
          Group{SoundManager::BGMVolumeParam, SoundManager::BGMVolumeMuteKey},
          Group{SoundManager::SFXVolumeParam, SoundManager::SFXVolumeMuteKey},
          Group{SoundManager::UIVolumeParam, SoundManager::UIVolumeMuteKey}}) {
        // Without a mixer the level is reported as 0 dB.
        float db = 0;
        if (manager->masterMixer) manager->masterMixer->GetFloat(g.parameter, db);
        // The mute comes from the preference, not from the level; a key that was never stored
        // counts as unmuted.
        groups[g.parameter] = {
            {"dB", db}, {"muted", engine::Application::preferences().GetInt(g.muteKey, 0) == 1}};
    }
    out["groups"] = std::move(groups);
    engine::Json started = engine::Json::array();
    auto& audio = engine::Runtime::Current().Service<engine::AudioEngine>();
    // With no null backend record, "started" stays an empty array rather than null.
    if (const engine::NullAudioBackend* record = audio.nullRecord())
        for (const engine::AudioRecordEntry& e : record->record())
            if (e.kind == engine::AudioRecordEntry::Kind::Play)
                started.push_back({{"time", e.time}, {"clip", e.clip}, {"source", e.source}});
    out["started"] = std::move(started);
    return out;
}
