#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/util/data_folder.h"
#include "engine/util/preferences.h"

namespace engine {

// What the running program knows about itself: its persistent data folder, the device
// preference store kept there, and its version and platform names. The app configures
// it once at start-up from --data-dir; tests configure it with a temporary folder.
class Application {
  public:
    static constexpr const char* kPreferencesFile = "prefs.json";

    // Points the data folder at `root` and loads the preference store from it.
    static void Configure(const std::filesystem::path& root);
    // Saves pending preferences and forgets the folder.
    static void Reset();
    static bool isConfigured() { return state().folder != nullptr; }

    static DataFolder& dataFolder();
    static Preferences& preferences();
    // Writes the preference store if it changed; false when that write failed.
    static bool SavePreferences();

    // Where the shipped content (data/) is read from; set by the app at start-up.
    static void SetContentRoot(std::filesystem::path root) {
        state().contentRoot = std::move(root);
    }
    static const std::filesystem::path& contentRoot() { return state().contentRoot; }

    static std::string version();
    static std::string platformName();

  private:
    struct State {
        std::unique_ptr<DataFolder> folder;
        std::unique_ptr<Preferences> preferences;
        std::filesystem::path contentRoot = "data";
    };
    static State& state();
};

}  // namespace engine
