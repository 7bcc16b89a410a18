/*
 * Loads the combat content once per CombatContent and lends it out. CombatContentLoader's Awake
 * triggers EnsureLoaded, which fills the animators, AI graphs, templates, databases and attacks in
 * dependency order and collects their problems in one report. From then on TryCurrent hands out
 * the content, and the character getters read from its databases.
 */
#include "combat/combat_content_loader.h"

#include "combat/ai/ai_graph_library.h"
#include "combat/attacks/attack_database.h"
#include "combat/attacks/attack_library.h"
#include "combat/character/character_animators.h"
#include "combat/conditions/condition_database.h"
#include "combat/stats/character_database.h"
#include "core/data/prefab_library.h"
#include "engine/anim/animator_controller_library.h"
#include "engine/core/application.h"

CombatContent* CombatContent::TryCurrent() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    CombatContent* content = runtime ? runtime->TryService<CombatContent>() : nullptr;
    return content && content->loaded_ ? content : nullptr;
}

const DataLoadReport& CombatContent::EnsureLoaded(const std::filesystem::path& contentRoot,
                                                  PrefabLibrary& prefabs) {
    if (loaded_) return report_;
    // Set before the loading starts, so TryCurrent already answers during it and a later call
    // returns the first report, ignoring its own arguments. Files that failed are not read again.
    loaded_ = true;
    // Controllers before templates (characters' animators) and templates before attacks
    // (their effects and attack objects), as each names the one before.
    animators_ = LoadCharacterAnimators(contentRoot, report_);
    // The enemies' AI graphs before the templates whose StateMachine names one.
    AiGraphLibrary::Current().LoadFolder(contentRoot, report_);
    report_.Append(prefabs.LoadFolder(contentRoot, kTemplatesFolder));
    // Conditions before attacks, whose effects may name one.
    databases_ = LoadCombatDatabases(contentRoot, prefabs, report_);
    // The conditions pointer is null when their file could not be read.
    attacks_ = LoadAttackDatabase(contentRoot, prefabs, animators_.get(), report_,
                                  databases_.conditions.get());
    AttackLibrary::Current().Use(attacks_);
    return report_;
}

// Null can also mean that the characters file was not loaded, so callers must check the result.
const CharacterData* CombatContent::PlayerCharacterData(PlayerType type) const {
    return databases_.characters ? databases_.characters->ForPlayer(type) : nullptr;
}

const CharacterData* CombatContent::EnemyCharacterData(EnemyType type) const {
    return databases_.characters ? databases_.characters->ForEnemy(type) : nullptr;
}

void CombatContentLoader::Awake() {
    CombatContent::Current().EnsureLoaded(engine::Application::contentRoot(),
                                          PrefabLibrary::Current());
}
