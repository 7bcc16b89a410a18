/*
 * Loads sound libraries, music slots and sound profiles from JSON files under the content root,
 * resolving clip and mixer group names to pointers. Recipe names are gathered first, because clip
 * names are checked against them. A problem does not stop the load: messages collect in one shared
 * report, which EnsureLoaded returns. Finished profiles are kept by name for FindProfile to hand
 * out.
 */
#include "audio/audio_content.h"

#include <fstream>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_engine.h"
#include "engine/util/content_reader.h"
#include "tools/synth/recipe.h"

namespace {

using engine::ContentReader;
using engine::Json;

// An empty result has already been reported, so callers simply return; the other file is still
// read.
std::optional<Json> ReadDocument(const std::filesystem::path& root, const std::string& source,
                                 engine::ContentReport& report) {
    std::ifstream in(root / source);
    if (!in) {
        report.Error(source + ": cannot be read");
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; broken text yields a discarded value, which
    // the next line catches.
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        report.Error(source + ": not a JSON object");
        return std::nullopt;
    }
    return doc;
}

}  // namespace

// The profile stays owned by this object, so the pointer must not be deleted or outlive it. Null
// means no such name, or nothing loaded yet.
const Audio::SoundProfile* AudioContent::FindProfile(std::string_view name) const {
    auto it = profiles_.find(name);
    return it == profiles_.end() ? nullptr : it->second.get();
}

const engine::ContentReport& AudioContent::EnsureLoaded(const std::filesystem::path& contentRoot) {
    if (loaded_) return report_;
    // Set before the work starts, so a load with errors is not repeated: later calls return the
    // first report, even when given another root.
    loaded_ = true;
    report_.logTag = "[Audio] ";
    auto recipes = synth::LoadRecipeFolder(contentRoot / kRecipesFolder);
    if (!recipes) {
        // The load goes on with an empty name set, so every clip named in the files is then
        // reported as well. The recipe error is the one to look at first.
        report_.AddErrorLines(
            engine::Error(std::string(kRecipesFolder) + "/" + recipes.error().message));
    } else {
        for (const synth::Recipe& recipe : recipes.value())
            recipeNames_.insert(recipe.name);
    }
    LoadLibraries(contentRoot);
    LoadProfiles(contentRoot);
    return report_;
}

namespace {

// Reads a clip name at `key` of `reader`'s record: empty or absent leaves the slot null; a
// name without a recipe is an error.
struct ClipReading {
    // Both members are references, so a ClipReading is meant to live only inside one load
    // function.
    engine::Runtime& runtime;
    const std::set<std::string, std::less<>>& recipes;

    // Returns true only when `out` was set. On every other path `out` keeps its value, so a slot
    // that starts null stays null.
    bool Clip(ContentReader& reader, std::string_view key, Audio::ClipRef& out,
              bool required = false) {
        std::string name;
        if (!reader.Read(key, name, required ? ContentReader::Required : ContentReader::Optional))
            return false;
        if (name.empty()) return false;
        if (!recipes.count(name)) {
            reader.FieldError(key, "no recipe makes the clip '" + name + "'");
            return false;
        }
        out = runtime.Service<engine::AudioClipLibrary>().Find(name);
        return true;
    }
    // Differs from Clip on an unknown name: `out` is then overwritten with null. An absent or
    // empty name leaves it alone.
    bool Group(ContentReader& reader, std::string_view key, engine::AudioMixerGroup*& out) {
        std::string name;
        if (!reader.Read(key, name) || name.empty()) return false;
        out = runtime.Service<engine::AudioEngine>().mixer().FindGroup(name);
        if (!out)
            reader.FieldError(key, "unknown mixer group '" + name + "' (Master, BGM, SFX, UI)");
        return out != nullptr;
    }
};

template <class Library>
void ReadSlots(ClipReading& clips, const Json& doc, const std::string& source, const char* key,
               Library& library, engine::ContentReport& report) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        report.Error(source + ": " + key + ": missing library");
        return;
    }
    ContentReader reader(*it, source, key, report);
    // kSlots pairs each JSON key with a pointer to a member, so a slot added to that table is read
    // here without further code.
    for (const auto& [slot, member] : Library::kSlots)
        clips.Clip(reader, slot, library.*member);
    // Must follow the reads: a field counts as unknown because nothing has asked for it, so an
    // earlier call would reject valid slots.
    reader.RejectUnreadFields();
}

}  // namespace

// Expects recipeNames_ to be filled already. A missing library is reported on its own and the
// remaining ones are still read.
void AudioContent::LoadLibraries(const std::filesystem::path& contentRoot) {
    auto doc = ReadDocument(contentRoot, kLibrariesFile, report_);
    if (!doc) return;
    ClipReading clips{runtime_, recipeNames_};
    const std::string source = kLibrariesFile;
    ReadSlots(clips, *doc, source, "obstacleSounds", obstacleSounds, report_);
    ReadSlots(clips, *doc, source, "itemSounds", itemSounds, report_);
    ReadSlots(clips, *doc, source, "blessingMechanismSounds", blessingMechanismSounds, report_);
    ReadSlots(clips, *doc, source, "blessingEffectSounds", blessingEffectSounds, report_);
    if (auto ui = doc->find("uiSounds"); ui != doc->end()) {
        ContentReader reader(*ui, source, "uiSounds", report_);
        // UI sounds are an array, so key and slot are matched by index alone; kSlotNames must keep
        // the order of `sounds` and be at least as long.
        for (size_t i = 0; i < uiSounds.sounds.size(); ++i)
            clips.Clip(reader, Audio::UISoundLibrary::kSlotNames[i], uiSounds.sounds[i]);
        reader.RejectUnreadFields();
    } else {
        report_.Error(source + ": uiSounds: missing library");
    }
    // Maps each JSON key to its member. A new music track needs an entry here; without one its key
    // in the file is rejected as unread.
    static constexpr std::array kMusic = {
        std::pair{"defaultBGM", &Music::defaultBGM},
        std::pair{"shopBGM", &Music::shopBGM},
        std::pair{"blessingBGM", &Music::blessingBGM},
        std::pair{"potRoomBGM", &Music::potRoomBGM},
        std::pair{"gameOverBGM", &Music::gameOverBGM},
        std::pair{"combatBGM_Prison", &Music::combatBGM_Prison},
        std::pair{"combatBGM_Library", &Music::combatBGM_Library},
        std::pair{"combatBGM_Sewer", &Music::combatBGM_Sewer},
        std::pair{"combatBGM_Training", &Music::combatBGM_Training},
        std::pair{"combatBGM_Kitchen", &Music::combatBGM_Kitchen}};
    if (auto m = doc->find("music"); m != doc->end()) {
        ContentReader reader(*m, source, "music", report_);
        for (const auto& [slot, member] : kMusic)
            clips.Clip(reader, slot, music.*member);
        reader.RejectUnreadFields();
    } else {
        report_.Error(source + ": music: missing");
    }
}

// A record that is not an object, has no name or repeats one is left out, and the rest still load.
// Faults inside a record are reported without dropping it.
void AudioContent::LoadProfiles(const std::filesystem::path& contentRoot) {
    auto doc = ReadDocument(contentRoot, kProfilesFile, report_);
    if (!doc) return;
    const std::string source = kProfilesFile;
    ClipReading clips{runtime_, recipeNames_};
    ContentReader top(*doc, source, "", report_);
    const Json* list = top.Array("profiles", ContentReader::Required);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& record = (*list)[i];
        // The index becomes part of the path in each message, which is the only way to locate a
        // record that has no name.
        ContentReader reader(record, source, engine::IndexContentPath("profiles", i), report_);
        if (!reader.IsObject()) continue;
        auto profile = std::make_unique<Audio::SoundProfile>();
        reader.Read("name", profile->name, ContentReader::Required);
        if (const Json* events = reader.Array("events")) {
            for (size_t e = 0; e < events->size(); ++e) {
                ContentReader er((*events)[e], source,
                                 engine::IndexContentPath(reader.FieldPath("events"), e), report_,
                                 "key");
                if (!er.IsObject()) continue;
                // Made anew for each record, so fields absent from one event keep the defaults and
                // not the values of the event before.
                Audio::SoundEvent event;
                er.Read("key", event.key, ContentReader::Required);
                er.ReadNamed(
                    "eventType", event.eventType, "SoundEventType",
                    [](std::string_view n) { return ParseEnum<Audio::SoundEventType>(n); });
                clips.Clip(er, "clip", event.clip, true);
                er.ReadInRange("volume", event.volume, 0, 1);
                er.ReadInRange("delay", event.delay, 0, 60);
                // The lower bound differs from that of the lifecycle slots below: a pitch of 0.05
                // is out of range here but within range there.
                er.ReadInRange("pitch", event.pitch, 0.1, 4);
                er.ReadInRange("spatialBlend", event.spatialBlend, 0, 1);
                er.Read("loop", event.loop);
                er.ReadInRange("fadeTime", event.fadeTime, -1, 60);
                clips.Group(er, "mixerOverride", event.mixerOverride);
                er.RejectUnreadFields();
                // The event is added even when one of its fields was reported, so an event in a
                // loaded profile may have no clip.
                profile->events.push_back(event);
            }
        }
        for (const auto& [slot, member] : Audio::SoundProfile::kSlots) {
            const Json* slotRecord = reader.Object(slot);
            if (!slotRecord) continue;
            ContentReader sr(*slotRecord, source, reader.FieldPath(slot), report_);
            // A reference into the profile, so the reads below fill the slot in place; a slot
            // absent from the record keeps its defaults.
            Audio::LifecycleClip& clip = (*profile).*member;
            clips.Clip(sr, "clip", clip.clip, true);
            sr.ReadInRange("volume", clip.volume, 0, 1);
            sr.ReadInRange("pitch", clip.pitch, 0, 4);
            sr.ReadInRange("spatialBlend", clip.spatialBlend, 0, 1);
            sr.ReadInRange("delay", clip.delay, 0, 60);
            clips.Group(sr, "mixerOverride", clip.mixerOverride);
            sr.RejectUnreadFields();
        }
        // Done before the name checks, so unknown fields are reported even for a profile that is
        // then left out.
        reader.RejectUnreadFields();
        if (profile->name.empty()) continue;
        // The first profile of a name wins. emplace would ignore the second as well, but without
        // an error.
        if (profiles_.count(profile->name)) {
            reader.FieldError("name", "a second profile named '" + profile->name + "'");
            continue;
        }
        // Comes after the last event was added, so the lookup covers the whole list, and before
        // the profile moves into the map, since FindProfile hands it out as const.
        profile->BuildLookup();
        // The key is a copy because the profile keeps its own name, which the dispatcher's
        // warnings print.
        std::string name = profile->name;
        profiles_.emplace(std::move(name), std::move(profile));
    }
}
