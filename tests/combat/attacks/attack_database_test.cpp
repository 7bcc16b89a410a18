/*
 * Checks how attack data gets from JSON into live objects, and what the load report says when the
 * data is bad. The first test loads the shipped folder and inspects which module classes the
 * attacks received; the second feeds small JSON texts to the reader and compares its messages; the
 * third follows names in a component template through to a running AttackSystem. The order is the
 * same throughout: component types go into the factory, then templates are loaded, then attacks
 * are read against that PrefabLibrary, because an attack naming a template that is not there yet
 * is reported as an error.
 */
#include "combat/attacks/attack_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/attacks/attack_library.h"
#include "combat/attacks/attack_system.h"
#include "combat/combat_components.h"
#include "combat/execution/attack_collider.h"
#include "combat/execution/module_executor.h"
#include "combat/execution/projectile_behavior_module.h"
#include "combat/targeting/adjacent_grid_targeting_module.h"
#include "combat/targeting/offset_grid_targeting_module.h"
#include "combat/targeting/shotgun_spread_targeting_module.h"
#include "core/data/prefab_library.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/combat/attacks/attack_test_support.h"
#include "tests/support/audio_stand_ins.h"
#include "tests/support/temp_folder.h"
#include "world/world_components.h"

namespace {

// Gives a failed check something to print: the first error and the first warning, joined by a bar.
// An empty list contributes an empty string, so calling this on a report without lines is fine and
// yields just " | ". Later lines are dropped.
std::string FirstLines(const DataLoadReport& report) {
    return (report.errors.empty() ? "" : report.errors.front()) + " | " +
           (report.warnings.empty() ? "" : report.warnings.front());
}

TEST(AttackDatabaseTest, ShippedAttacksAndTemplatesLoadCleanly) {
    engine::LogCapture log(engine::LogCapture::Silent);
    PrefabLibrary prefabs;
    // Attacks also summon the world's walk-over objects (summoning circles).
    RegisterWorldComponents(prefabs.factory());
    // All registrations feed the factory that belongs to this PrefabLibrary, and they come before
    // LoadFolder so that the component types named in the files are already known when it reads
    // them.
    RegisterCombatComponents(prefabs.factory());
    engine::testing::RegisterStandInAudioComponents(prefabs.factory());
    DataLoadReport templates = prefabs.LoadFolder(TESSERA_DATA_DIR, "combat/templates");
    // The folder holds the characters' templates too; these are the attack ones.
    for (const auto* lines : {&templates.errors, &templates.warnings})
        for (const std::string& line : *lines)
            EXPECT_EQ(line.find("Attack_"), std::string::npos) << line;
    // The loop above looks at reported lines, so a template that is simply absent from the folder
    // would slip past it. Finding both by name closes that gap.
    EXPECT_TRUE(prefabs.Find("Attack_HitTrigger"));
    EXPECT_TRUE(prefabs.Find("Attack_Projectile"));

    DataLoadReport report;
    // The reader gets the PrefabLibrary to look up the template names inside the attacks, so this
    // call has to follow LoadFolder. With an empty library each template name would add an
    // "unknown template" error and the report would not be clean.
    auto database = LoadAttackDatabase(TESSERA_DATA_DIR, prefabs, nullptr, report);
    EXPECT_TRUE(report.Clean()) << FirstLines(report);
    ASSERT_TRUE(database);

    struct Expected {
        const char* name;
        bool targeting;  // the module kind below
        bool moving;
    };
    // These helpers test the concrete class behind a module pointer. A dynamic_cast of a null
    // pointer gives null, so an attack whose module failed to load makes the helper return false
    // and the expectation fail, rather than crash. Objects of a derived class also count as a
    // match.
    auto offset = [](const AttackData& a) {
        return dynamic_cast<const CasterOffsetGridTargetingModule*>(a.targetingModule.get()) !=
               nullptr;
    };
    auto around = [](const AttackData& a) {
        return dynamic_cast<const CasterAdjacentGridTargetingModule*>(a.targetingModule.get()) !=
               nullptr;
    };
    auto spread = [](const AttackData& a) {
        return dynamic_cast<const CasterShotgunSpreadTargetingModule*>(a.targetingModule.get()) !=
               nullptr;
    };
    auto projectile = [](const AttackData& a) {
        return dynamic_cast<const ProjectileBehaviorModule*>(a.behaviorModule.get()) != nullptr;
    };
    const AttackData* strike = database->Find("Warrior_Strike");
    const AttackData* whirl = database->Find("Warrior_Whirlwind");
    const AttackData* bolt = database->Find("Mage_Bolt");
    const AttackData* blast = database->Find("Mage_Blast");
    const AttackData* arrow = database->Find("Archer_Arrow");
    const AttackData* volley = database->Find("Archer_Volley");
    // Stops the test here if one name is missing, since the checks below dereference all six
    // pointers.
    ASSERT_TRUE(strike && whirl && bolt && blast && arrow && volley);
    // A null behaviorModule is a valid state and is expected here: the two warrior attacks have
    // targeting but no moving attack object, unlike the bolt, arrow and volley below.
    EXPECT_TRUE(offset(*strike) && !strike->behaviorModule);
    EXPECT_TRUE(around(*whirl) && !whirl->behaviorModule);
    EXPECT_TRUE(offset(*bolt) && projectile(*bolt));
    EXPECT_TRUE(offset(*blast) && blast->colliderData.isColliderHasDelay);
    EXPECT_EQ(blast->colliderData.colliderShape, ColliderShapeType::Circle);
    EXPECT_TRUE(offset(*arrow) && projectile(*arrow));
    EXPECT_TRUE(spread(*volley) && projectile(*volley));
    EXPECT_EQ(strike->animName, "Attack");
    EXPECT_EQ(whirl->animName, "SkillAttack");
    EXPECT_FALSE(database->Find("Nobody"));
}

// Runs a table of small documents through the reader. The PrefabLibrary stays empty and no
// conditions are passed, so whatever template or condition a case names is unknown by
// construction.
TEST(AttackDatabaseTest, ProblemsNameFileRecordAndField) {
    engine::LogCapture log(engine::LogCapture::Silent);
    PrefabLibrary prefabs;
    // One row of the table. The errors hold the beginning of each expected message, the warnings
    // hold whole messages, and loaded is the number of attacks kept despite the problems.
    struct Case {
        std::string json;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        size_t loaded;
    };
    const std::string file = "combat/attacks.json: ";
    // A targeting module that reads without complaint. Cases about other fields splice it in,
    // because an attack without targetingModule adds an error of its own, as the second case
    // shows.
    const std::string offsetTarget =
        R"("targetingModule": { "type": "CasterOffsetGridTargetingModule" })";
    // A record without a name is dropped (0 loaded), while a bad field or module leaves the attack
    // in the database (1 loaded). Duplicate names are both stored (2 loaded), with a warning that
    // the first is used. In the case with three start effects the errors arrive as effects 1, 2,
    // 0: the attack name 'Ghost' is checked after the others, since an attack may name one that is
    // read later in the file.
    const std::vector<Case> cases = {
        {R"({ "attacks": [ { "cooldown": 1 } ] })",
         {file + "attacks[0]: name: missing (required)"},
         {},
         0},
        {R"({ "attacks": [ { "name": "A" } ] })",
         {file + "attacks[0] 'A': targetingModule: missing (required)"},
         {},
         1},
        {R"({ "attacks": [ { "name": "A", "targetingModule": { "type": "CasterOffsetGridTargetingModule", "offset": [1, 0.5] } } ] })",
         {file + "attacks[0].targetingModule 'CasterOffsetGridTargetingModule': offset: expected "
                 "[x, y] of integers"},
         {},
         1},
        {R"({ "attacks": [ { "name": "A", "targetingModule": { "type": "Nope" } } ] })",
         {file +
          "attacks[0].targetingModule 'Nope': type: unknown targeting module 'Nope' (known: "},
         {},
         1},
        {(R"({ "attacks": [ { "name": "A", "visualData": { "attackEffectPrefab": "Boom" }, )" +
          offsetTarget + " } ] }"),
         {file + "attacks[0].visualData: attackEffectPrefab: unknown template 'Boom'"},
         {},
         1},
        {(R"({ "attacks": [ { "name": "A", "colliderData": { "colliderShape": "Star", "colliderRange": 1 }, )" +
          offsetTarget + " } ] }"),
         {file + "attacks[0].colliderData: colliderShape: unknown ColliderShapeType 'Star'"},
         {},
         1},
        {(R"({ "attacks": [ { "name": "A", "onHitEffects": [ { "effectData": { "type": "Zap" } } ], )" +
          offsetTarget + " } ] }"),
         {file + "attacks[0].onHitEffects[0].effectData 'Zap': type: unknown effect module 'Zap' "
                 "(known: "},
         {},
         1},
        {(R"({ "attacks": [ { "name": "A", "onStartEffects": [ { "effectData": { "type": "CasterAdditionalAttackEffectModule", "additionalAttack": "Ghost" } }, { "effectData": { "type": "TargetApplyConditionEffect", "applyCondition": "Sleep" } }, { "effectData": { "type": "SummonEffectModule", "summonObject": "Nope" } } ], )" +
          offsetTarget + " } ] }"),
         {file + "attacks[0].onStartEffects[1].effectData 'TargetApplyConditionEffect': "
                 "applyCondition: unknown condition 'Sleep'",
          file + "attacks[0].onStartEffects[2].effectData 'SummonEffectModule': summonObject: "
                 "unknown template 'Nope'",
          file + "attacks[0].onStartEffects[0].effectData 'CasterAdditionalAttackEffectModule': "
                 "additionalAttack: unknown attack 'Ghost'"},
         {},
         1},
        {(R"({ "attacks": [ { "name": "A", "colour": 1, "colliderData": { "colliderRange": 0 }, )" +
          offsetTarget + " }, { \"name\": \"A\", " + offsetTarget + " } ] }"),
         {},
         {file + "attacks[0].colliderData: colliderRange: not above 0: this attack's triggers "
                 "never hit",
          file + "attacks[0] 'A': colour: unknown field (ignored)",
          file + "attacks[1] 'A': name: duplicate name; the first entry is used"},
         2},
        {(R"({ "attacks": [ { "name": "A", "behaviorModule": { "type": "ProjectileBehaviorModule", "isPierce": "yes" }, )" +
          offsetTarget + " } ] }"),
         {file + "attacks[0].behaviorModule 'ProjectileBehaviorModule': isPierce: expected "
                 "boolean, got string"},
         {file + "attacks[0] 'A': behaviorDuration: not above 0: the attack object ends at once",
          file + "attacks[0] 'A': behaviorSpeed: not above 0: the attack object does not move"},
         1},
    };
    for (const Case& test : cases) {
        auto json = engine::ParseJson(test.json);
        // An ASSERT leaves the whole test, so a typing mistake in one row's JSON also keeps the
        // rows after it from running.
        ASSERT_TRUE(json) << test.json;
        DataLoadReport report;
        // The path passed here is a label that ends up at the front of each message; the content
        // comes from the row. The report is new for each row, so messages cannot leak from one
        // case into the next.
        auto database =
            ReadAttackDatabase(json.value(), "combat/attacks.json", prefabs, nullptr, report);
        ASSERT_TRUE(database) << test.json;
        EXPECT_EQ(database->attacks.size(), test.loaded) << test.json;
        // Equal sizes are required before the loop below, which indexes both lists with the same
        // i.
        ASSERT_EQ(report.errors.size(), test.errors.size()) << test.json << "\n"
                                                            << FirstLines(report);
        // Compared by prefix because some messages go on with a list after "(known: ", and that
        // list would change whenever a module type is added.
        for (size_t i = 0; i < test.errors.size(); ++i)
            EXPECT_TRUE(report.errors[i].starts_with(test.errors[i])) << report.errors[i];
        // Compared whole and in order. The unknown field 'colour' is therefore expected after the
        // warning from the nested colliderData, even though it stands before it in the JSON.
        EXPECT_EQ(report.warnings, test.warnings) << test.json;
    }

    // A missing file differs from a file with bad records: no database comes back at all, and the
    // single error carries the file name without a record index.
    engine::testing::TempFolder empty;
    DataLoadReport missing;
    EXPECT_FALSE(LoadAttackDatabase(empty.Path(), prefabs, nullptr, missing));
    EXPECT_EQ(missing.errors, (std::vector<std::string>{"combat/attacks.json: file not found"}));
}

// Adds nothing to the shared fixture; it gives the test below its own suite name and access to the
// fixture's runtime, log and map helpers.
class AttackLibraryTest : public attack_testing::AttackTest {};

TEST_F(AttackLibraryTest, TemplateFilesNameTheirAttacksAndTemplates) {
    BuildOpen(6, 6);
    PrefabLibrary& prefabs = PrefabLibrary::Current();
    RegisterCombatComponents(prefabs.factory());
    engine::testing::RegisterStandInAudioComponents(prefabs.factory());
    prefabs.LoadFolder(TESSERA_DATA_DIR, "combat/templates");
    DataLoadReport report;
    // The current AttackLibrary is filled because the AttackSystem below is never handed a
    // database: the attack names in its template have to be resolved through this shared one. It
    // must be set before the system is initialized.
    AttackLibrary::Current().Use(LoadAttackDatabase(TESSERA_DATA_DIR, prefabs, nullptr, report));

    // "Missing" is in the list on purpose, to show that one unknown name does not spoil the other
    // two.
    auto document = engine::ParseJson(R"({ "name": "Fighter", "components": [
        { "type": "AttackSystem", "faction": "Enemy", "attackCollider": "Attack_HitTrigger",
          "attackModuler": "Attack_Projectile",
          "initActionBasedAttacks": ["Warrior_Strike", "Mage_Bolt", "Missing"] } ] })");
    ASSERT_TRUE(document);
    auto made = engine::TemplateFromJson(document.value(), prefabs.factory(), "test");
    ASSERT_TRUE(made);
    engine::GameObject& object = runtime.Instantiate(made.value(), {1, 1, 0});
    AttackSystem* system = object.GetComponent<AttackSystem>();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->GetFaction(), Faction::Enemy);
    // Compares addresses: the component must refer to the library's own template, not to another
    // one of the same name.
    EXPECT_EQ(system->AttackColliderTemplate(), prefabs.Find("Attack_HitTrigger"));
    EXPECT_EQ(system->AttackModulerTemplate(), prefabs.Find("Attack_Projectile"));

    // The owner is added in code since the template lists the AttackSystem alone. It gets its cell
    // and facing before the system is initialized with it and before an attack is launched from
    // it.
    auto& owner = object.AddComponent<attack_testing::TestFighter>();
    owner.Initialize(At(1, 1));
    owner.SetDirection(Direction::Up);
    system->Initialize([] { return 1.0f; }, [] { return 0.0f; }, [] { return 1.0f; }, owner);
    // Initialize turned the names into registered attacks in template order. The unknown name
    // leaves no null entry behind, only the warning checked next.
    EXPECT_EQ(system->RegisteredAttacks(AttackType::Action),
              (std::vector<const AttackData*>{AttackLibrary::Current().Find("Warrior_Strike"),
                                              AttackLibrary::Current().Find("Mage_Bolt")}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[AttackSystem] 'Fighter': unknown attack 'Missing' in its Action attacks"));

    // The named templates are what the attack builds from.
    system->GenerateAttack(*AttackLibrary::Current().Find("Mage_Bolt"), &owner, nullptr, nullptr);
    // Mage_Bolt was chosen because it has a projectile behaviour, so launching it builds an attack
    // object that carries a ModuleExecutor.
    auto executors = runtime.FindObjectsByType<ModuleExecutor>();
    ASSERT_EQ(executors.size(), 1u);
    // The object bears the name of the template set as attackModuler, which shows that it was
    // built from that one.
    EXPECT_EQ(executors[0]->gameObject().name(), "Attack_Projectile");
    EXPECT_TRUE(executors[0]->visualTransform());
}

}  // namespace
