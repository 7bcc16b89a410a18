#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "audio/sound_libraries.h"
#include "audio/sound_profile.h"
#include "engine/core/runtime.h"
#include "engine/util/content_report.h"

// The sound content of a run: the five clip libraries and the music tracks
// ("audio/libraries.json") and the sound profiles ("audio/profiles.json"). Clips are named by
// their recipe (data/audio/recipes); a name without a recipe is an error naming file and
// field. Each name is found in the runtime's clip library, so a clip that was not rendered
// leaves its slot silent.
class AudioContent : public engine::RuntimeService {
  public:
    static constexpr const char* kLibrariesFile = "audio/libraries.json";
    static constexpr const char* kProfilesFile = "audio/profiles.json";
    static constexpr const char* kRecipesFolder = "audio/recipes";

    explicit AudioContent(engine::Runtime& runtime) : runtime_(runtime) {}

    // Loads on the first call; later calls return the same report.
    const engine::ContentReport& EnsureLoaded(const std::filesystem::path& contentRoot);
    bool loaded() const { return loaded_; }

    struct Music {
        Audio::ClipRef defaultBGM = nullptr, shopBGM = nullptr, blessingBGM = nullptr,
                       potRoomBGM = nullptr, gameOverBGM = nullptr, combatBGM_Prison = nullptr,
                       combatBGM_Library = nullptr, combatBGM_Sewer = nullptr,
                       combatBGM_Training = nullptr, combatBGM_Kitchen = nullptr;
    };
    Audio::ObstacleSoundLibrary obstacleSounds;
    Audio::ItemSoundLibrary itemSounds;
    Audio::UISoundLibrary uiSounds;
    Audio::BlessingMechanismSoundLibrary blessingMechanismSounds;
    Audio::BlessingEffectSoundLibrary blessingEffectSounds;
    Music music;

    // True when a recipe makes the clip of that name.
    bool HasRecipe(std::string_view clip) const { return recipeNames_.count(clip) > 0; }
    // Null for a name without a profile.
    const Audio::SoundProfile* FindProfile(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<Audio::SoundProfile>, std::less<>>& profiles()
        const {
        return profiles_;
    }

  private:
    void LoadLibraries(const std::filesystem::path& contentRoot);
    void LoadProfiles(const std::filesystem::path& contentRoot);

    engine::Runtime& runtime_;
    bool loaded_ = false;
    engine::ContentReport report_;
    std::set<std::string, std::less<>> recipeNames_;
    std::map<std::string, std::unique_ptr<Audio::SoundProfile>, std::less<>> profiles_;
};
