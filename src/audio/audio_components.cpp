/*
 * Registers the audio components by name with the component factory. Each kind that takes settings
 * has a plain struct of fields and a builder that adds the component and copies the fields onto
 * it; two of them also have a Check that adds warnings to the read report. For the profile player,
 * the builder also resolves names to pointers and loads the audio content first when that has not
 * happened yet.
 */
#include "audio/audio_components.h"

#include "audio/animation_sound_event_dispatcher.h"
#include "audio/audio_content.h"
#include "audio/sound_manager.h"
#include "audio/sound_profile_player.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"

namespace {

// The profile and the mixer group stay names here and become pointers when the component is built.
// An empty name means none is wanted, so it is neither checked nor looked up.
struct SoundProfilePlayerFields {
    std::string profile;
    std::string outputOverride;
    bool autoAssignOrigin = true;
    bool logMissingKeys = true;
    TESSERA_FIELDS(profile, outputOverride, autoAssignOrigin, logMissingKeys)
};

// Names are checked against the loaded sound content; before it is loaded (a test building
// templates alone) they are taken as they come and resolved when the player wakes.
void Check(const SoundProfilePlayerFields& f, engine::JsonReadReport& report) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    AudioContent* content = runtime ? runtime->TryService<AudioContent>() : nullptr;
    if (content && content->loaded() && !f.profile.empty() && !content->FindProfile(f.profile))
        report.warnings.push_back("profile: unknown sound profile '" + f.profile + "'");
    // Looks the name up in a freshly made mixer, so the check needs no running audio engine; the
    // builder later asks the engine's own mixer.
    if (!f.outputOverride.empty() && !engine::AudioMixer().FindGroup(f.outputOverride))
        report.warnings.push_back("outputOverride: unknown mixer group '" + f.outputOverride +
                                  "' (Master, BGM, SFX, UI)");
}

// These defaults repeat those of AnimationSoundEventDispatcher. The builder copies the fields over
// the component's values, so a default changed only in the class would not reach objects built
// from a template.
struct DispatcherFields {
    bool searchParentForPlayer = true;
    bool playSpatial = false;
    std::vector<float> positionOffset;
    bool offsetIsLocal = true;
    std::string attackFallbackKey = "Attack";
    std::string hitFallbackKey = "Hit";
    std::string deathFallbackKey = "Death";
    TESSERA_FIELDS(searchParentForPlayer, playSpatial, positionOffset, offsetIsLocal,
                   attackFallbackKey, hitFallbackKey, deathFallbackKey)
};

void Check(const DispatcherFields& f, engine::JsonReadReport& report) {
    // Empty means no offset was given. Two or four numbers bring this warning, and the builder
    // then keeps the component's own offset.
    if (!f.positionOffset.empty() && f.positionOffset.size() != 3)
        report.warnings.push_back("positionOffset: expected three numbers");
}

struct DropHelperFields {
    float delayAfterDrop = 0.5f;
    TESSERA_FIELDS(delayAfterDrop)
};

}  // namespace

void RegisterAudioComponents(engine::ComponentFactory& factory) {
    factory.Register<SoundManager>("SoundManager");
    engine::RegisterFieldsKind<SoundProfilePlayerFields>(
        factory, "SoundProfilePlayer",
        [](engine::GameObject& object, const SoundProfilePlayerFields& f) {
            auto& player = object.AddComponent<Audio::SoundProfilePlayer>();
            player.autoAssignOrigin = f.autoAssignOrigin;
            player.logMissingKeys = f.logMissingKeys;
            // An origin that is already set is kept; otherwise the sound comes from the object
            // itself, unless autoAssignOrigin is off.
            if (!player.origin && player.autoAssignOrigin) player.origin = &object.transform();
            engine::Runtime& runtime = engine::Runtime::Current();
            auto& content = runtime.Service<AudioContent>();
            // Has to come before FindProfile: until the content is loaded there are no profiles,
            // and every name would look unknown.
            if (!content.loaded()) content.EnsureLoaded(engine::Application::contentRoot());
            if (!f.profile.empty()) {
                player.profile = content.FindProfile(f.profile);
                // An unknown profile does not stop the object from being built; the player just
                // stays without one.
                if (!player.profile)
                    engine::Log::Warning("[SoundProfilePlayer] no sound profile '", f.profile,
                                         "' for ", object.name());
            }
            if (!f.outputOverride.empty())
                player.outputOverride =
                    runtime.Service<engine::AudioEngine>().mixer().FindGroup(f.outputOverride);
        });
    engine::RegisterFieldsKind<DispatcherFields>(
        factory, "AnimationSoundEventDispatcher",
        [](engine::GameObject& object, const DispatcherFields& f) {
            // No player is assigned here. The dispatcher finds its own through EnsurePlayer, so
            // one built with searchParentForPlayer off needs other code to set soundPlayer.
            auto& d = object.AddComponent<AnimationSoundEventDispatcher>();
            d.searchParentForPlayer = f.searchParentForPlayer;
            d.playSpatial = f.playSpatial;
            // The size test also guards the three index reads.
            if (f.positionOffset.size() == 3)
                d.positionOffset = {f.positionOffset[0], f.positionOffset[1], f.positionOffset[2]};
            d.offsetIsLocal = f.offsetIsLocal;
            d.attackFallbackKey = f.attackFallbackKey;
            d.hitFallbackKey = f.hitFallbackKey;
            d.deathFallbackKey = f.deathFallbackKey;
        });
    engine::RegisterFieldsKind<DropHelperFields>(
        factory, "ItemDropSoundHelper", [](engine::GameObject& object, const DropHelperFields& f) {
            object.AddComponent<GameSystem::ItemDropSoundHelper>().delayAfterDrop =
                f.delayAfterDrop;
        });
}
