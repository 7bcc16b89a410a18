#pragma once

#include <filesystem>
#include <memory>

#include "combat/combat_content.h"
#include "core/data/data_load_report.h"
#include "core/data/enemy_type.h"
#include "core/data/player_type.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"

class AttackDatabase;
class CharacterData;
namespace engine {
class AnimatorControllerLibrary;
}

// The characters' content of the running app: the combat templates (combat/templates: the
// players, hit triggers, attack objects), the animator controllers, the enemies' AI graphs
// (combat/ai, handed to the AI graph library), the attacks (handed to the attack library)
// and the character and condition databases. Read once per run of the app; a reloaded game
// scene takes the same content.
class CombatContent : public engine::RuntimeService {
  public:
    static constexpr const char* kTemplatesFolder = "combat/templates";

    explicit CombatContent(engine::Runtime&) {}

    static CombatContent& Current() { return engine::Runtime::Current().Service<CombatContent>(); }
    // Null while no runtime exists or nothing was loaded.
    static CombatContent* TryCurrent();

    // Loads on the first call; later calls return the same report.
    const DataLoadReport& EnsureLoaded(const std::filesystem::path& contentRoot,
                                       PrefabLibrary& prefabs);
    bool loaded() const { return loaded_; }

    // Null for a kind without an entry, or before loading.
    const CharacterData* PlayerCharacterData(PlayerType type) const;
    const CharacterData* EnemyCharacterData(EnemyType type) const;
    const std::shared_ptr<engine::AnimatorControllerLibrary>& animators() const {
        return animators_;
    }
    const CombatDatabases& databases() const { return databases_; }
    const std::shared_ptr<AttackDatabase>& attacks() const { return attacks_; }

  private:
    bool loaded_ = false;
    DataLoadReport report_;
    std::shared_ptr<engine::AnimatorControllerLibrary> animators_;
    std::shared_ptr<AttackDatabase> attacks_;
    CombatDatabases databases_;
};

// Placed in the game scene before the game flow: loads the combat content when the scene
// wakes, so the player templates exist when the data registry resolves the players' names.
class CombatContentLoader : public engine::Component {
  protected:
    void Awake() override;
};
