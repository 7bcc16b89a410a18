#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_recipe.h"
#include "core/data/data_load_report.h"
#include "engine/util/json_record.h"

namespace engine {
class AnimatorControllerLibrary;
}
class ConditionDatabase;
class PrefabLibrary;

// Every attack asset of the game, by name.
class AttackDatabase {
  public:
    // In content order; the first entry of a name is the one found.
    std::vector<std::shared_ptr<const AttackData>> attacks;

    // Attacks put together at run time (blessing buffs and effects), by name.
    std::vector<std::shared_ptr<const AttackRecipe>> recipes;

    // Null for an unknown name.
    const AttackData* Find(std::string_view name) const;
    const AttackRecipe* FindRecipe(std::string_view name) const;
};

inline constexpr const char* kAttacksFile = "combat/attacks.json";

// Reads the document of "combat/attacks.json":
//
//   { "attacks": [ {
//       "name": "Warrior_Strike", "cooldown": 0.4, "damageRate": 1.0,
//       "useAnimation": false, "animName": "isAttack",
//       "animClip": { "name": "Warrior_Attack", "length": 0.5 },
//       "attackRanges": [ { "type": "DirectionalCross", "offset": [0, 1], "length": 1,
//                           "size": [1, 1] } ],
//       "movementType": "None",
//       "visualData": { "preparingEffectPrefab": null, "attackEffectPrefab": null,
//                       "animatorController": null, "useShadow": false },
//       "colliderData": { "colliderShape": "Box", "colliderRange": 0.8,
//                         "customShapeSize": [1, 1], "colliderType": "Instant",
//                         "colliderDuration": 0, "isColliderHasDelay": false,
//                         "colliderDelayTime": 0 },
//       "targetingModule": { "type": "CasterOffsetGridTargetingModule",
//                            "targettingDirection": "Local", "offset": [0, 1] },
//       "behaviorModule": null, "behaviorDuration": 0, "behaviorSpeed": 0,
//       "onStartEffects": [], "onHitEffects": [], "onEndEffects": []
//   } ],
//   "recipes": [ {
//       "name": "Orbit_Blade", "baseDamageMultiplier": 0.5, "spawnOffset": [0, 1],
//       "visualData": { ... as above }, "colliderData": { ... as above },
//       "behaviorData": { "module": { "type": "FollowOwnerModule", "speed": 3 },
//                         "behariourDuration": 5 },
//       "onHitEffects": [], "onEndEffects": []
//   } ] }
//
// Modules are objects whose "type" is the module's class name and whose other keys are its
// fields; effect entries are { "effectData": module, "triggerType", "effectRate",
// "targetingData": module or null }. Templates are names in `prefabs`, animator controllers
// names in `animators` (may be null when there are none), conditions names in `conditions`
// (may be null: a condition named then is an error), attacks named by modules names of
// attacks of the same file, bound once the file is read. Enums are written by name.
//
// Every problem is reported with file, record and field and never stops the load: a record
// without a name is skipped, a bad field keeps its default, an unknown module kind leaves the
// module empty, a repeated name is kept with a warning. Attacks that load but cannot work
// as written (a trigger without area, an attack object that never moves) are warned about.
std::shared_ptr<AttackDatabase> ReadAttackDatabase(
    const engine::Json& document, const std::string& source, const PrefabLibrary& prefabs,
    const engine::AnimatorControllerLibrary* animators, DataLoadReport& report,
    const ConditionDatabase* conditions = nullptr);

// Reads kAttacksFile under `contentRoot`; null (reported) when the file cannot be read or
// parsed. Load the template folders and the conditions the attacks name first.
std::shared_ptr<AttackDatabase> LoadAttackDatabase(
    const std::filesystem::path& contentRoot, const PrefabLibrary& prefabs,
    const engine::AnimatorControllerLibrary* animators, DataLoadReport& report,
    const ConditionDatabase* conditions = nullptr);
