#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/data/data_load_report.h"
#include "core/data/grid_feature_database.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace engine {
class AnimatorControllerLibrary;
}
class DataManager;
class PrefabLibrary;
class RoomDatabase;
class TileThemeDatabase;

// The dungeon world's content: its object templates (world/templates), the room database
// with its maps, the visual themes and the feature databases. Read once per run of the app
// (a reloaded game scene takes the same databases), with every problem in one report.
class WorldContent : public engine::RuntimeService {
  public:
    explicit WorldContent(engine::Runtime&) {}

    static WorldContent& Current() { return engine::Runtime::Current().Service<WorldContent>(); }

    // Loads on the first call; later calls return the same report.
    const DataLoadReport& EnsureLoaded(const std::filesystem::path& contentRoot,
                                       PrefabLibrary& prefabs);
    // Hands the databases to the data registry (before it builds its lookups).
    void InstallInto(DataManager& data) const;

    const std::shared_ptr<RoomDatabase>& rooms() const { return rooms_; }
    // The animator controllers of the world's objects (world/animators: the elevator, the
    // summoning circle), in the engine's controller format; empty without the folder.
    const std::shared_ptr<engine::AnimatorControllerLibrary>& animators() const {
        return animators_;
    }
    // The loaded content of the running app's world; null while nothing was loaded.
    static WorldContent* TryCurrent();

  private:
    bool loaded_ = false;
    DataLoadReport report_;
    std::shared_ptr<RoomDatabase> rooms_;
    std::shared_ptr<engine::AnimatorControllerLibrary> animators_;
    std::shared_ptr<TileThemeDatabase> themes_;
    std::vector<FeatureDatabaseMapping> features_;
};

// Placed in the game scene after the data registry: fills it with the world's databases when
// the scene wakes, before the game flow boots.
class WorldContentLoader : public engine::Component {
  protected:
    void Awake() override;
};
