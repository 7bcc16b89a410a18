/*
 * Checks that names written in attack and recipe records are linked to the right objects, and that
 * area and targeting fields are read with exact locations for their mistakes. The first two tests
 * pass JSON text through Read into an AttackDatabase and inspect the modules it built; the third
 * skips the database and calls ReadTargetingData on a RecordReader directly. Templates and
 * conditions have to be in their libraries before reading, while attacks may name each other in
 * either order. Problems are collected in a DataLoadReport, and the remaining data is still read.
 */
#include "combat/attacks/attack_recipe.h"

#include <gtest/gtest.h>

#include "combat/attacks/area_fields.h"
#include "combat/attacks/attack_database.h"
#include "combat/conditions/condition_database.h"
#include "combat/execution/additional_attack_effect_modules.h"
#include "combat/execution/follow_owner_module.h"
#include "combat/execution/summon_effect_module.h"
#include "combat/execution/target_apply_condition_effect.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "engine/util/log.h"

namespace {

const char* kFile = "combat/attacks.json";

// Parses the text and reads it as if it came from kFile. The function returns a value, so it
// cannot use ASSERT; on broken JSON it records a failure and returns null, which is why callers
// assert the result before using it. Without a ConditionDatabase the reader is given null.
std::shared_ptr<AttackDatabase> Read(const std::string& text, DataLoadReport& report,
                                     const PrefabLibrary& prefabs,
                                     const ConditionDatabase* conditions = nullptr) {
    auto json = engine::ParseJson(text);
    EXPECT_TRUE(json) << text;
    if (!json) return nullptr;
    return ReadAttackDatabase(json.value(), kFile, prefabs, nullptr, report, conditions);
}

// The smallest targeting that reads without a complaint. Each attack needs one, or the report
// would not be clean.
constexpr const char* kTargeting =
    R"("targetingModule": { "type": "CasterAdjacentGridTargetingModule" })";

TEST(AttackRecipeContentTest, ModulesNameAttacksOfTheFileConditionsAndTemplates) {
    engine::LogCapture log(engine::LogCapture::Silent);
    PrefabLibrary prefabs;
    // Add returns the stored template, and its address is compared further down. The builder does
    // nothing because the template is looked up by name here and never instantiated.
    const engine::ObjectTemplate* circle =
        prefabs.Add({"Summon_Circle", [](engine::GameObject&) {}});
    ConditionDatabase conditions;
    // The test keeps its own shared pointer so that it can later check that the effect refers to
    // this very object.
    auto stun = std::make_shared<ConditionData>();
    stun->name = "Stun";
    conditions.conditions.push_back(stun);

    // The first attack names the second, read after it.
    const std::string text = std::string(R"({ "attacks": [
        { "name": "Cast", )") +
                             kTargeting + R"(, "onStartEffects": [
            { "effectData": { "type": "CasterAdditionalAttackEffectModule", "additionalAttack": "Spark" }, "effectRate": 100 },
            { "effectData": { "type": "TargetApplyConditionEffect", "applyCondition": "Stun", "grade": 2 }, "effectRate": 100 } ],
          "onEndEffects": [ { "effectData": { "type": "SummonEffectModule", "summonObject": "Summon_Circle", "isGridEntity": true } } ] },
        { "name": "Spark", )" +
                             kTargeting + R"( } ] })";
    DataLoadReport report;
    auto database = Read(text, report, prefabs, &conditions);
    ASSERT_TRUE(database);
    // Shows that naming 'Spark' before it has been read is no error. On failure the first error is
    // printed; a failure caused by warnings alone prints no text.
    EXPECT_TRUE(report.Clean()) << (report.errors.empty() ? "" : report.errors[0]);
    const AttackData* cast = database->Find("Cast");
    ASSERT_TRUE(cast);
    // The list sizes are asserted before each indexed access below.
    ASSERT_EQ(cast->onStartEffects.size(), 2u);
    // The JSON names the caster variant, yet the cast goes to the base class, where
    // additionalAttack is declared.
    auto* additional =
        dynamic_cast<const AdditionalAttackEffectModule*>(cast->onStartEffects[0].effectData.get());
    ASSERT_TRUE(additional);
    // The link must point at the record the database itself holds, so a copy with the same name
    // would fail here.
    EXPECT_EQ(additional->additionalAttack, database->Find("Spark"));
    auto* condition =
        dynamic_cast<const TargetApplyConditionEffect*>(cast->onStartEffects[1].effectData.get());
    ASSERT_TRUE(condition);
    // Shared pointers compare by address, so this too demands the same object and not an equal
    // one.
    EXPECT_EQ(condition->applyCondition, stun);
    EXPECT_EQ(condition->grade, 2);
    ASSERT_EQ(cast->onEndEffects.size(), 1u);
    auto* summon = dynamic_cast<const SummonEffectModule*>(cast->onEndEffects[0].effectData.get());
    ASSERT_TRUE(summon);
    EXPECT_EQ(summon->summonObject, circle);
    EXPECT_TRUE(summon->isGridEntity);
}

TEST(AttackRecipeContentTest, RecipesAreReadBesideTheAttacks) {
    engine::LogCapture log(engine::LogCapture::Silent);
    PrefabLibrary prefabs;
    // Three recipes: a complete one, one with an unknown behaviour module and one without a name.
    // The key "behariourDuration" has to keep this spelling, which the field in the code shares.
    const std::string text = R"({ "attacks": [], "recipes": [
        { "name": "Orbit_Blade", "baseDamageMultiplier": 0.5, "spawnOffset": [0, 1],
          "behaviorData": { "module": { "type": "FollowOwnerModule", "speed": 4 }, "behariourDuration": 5 },
          "colliderData": { "colliderShape": "Circle", "colliderRange": 1 },
          "onHitEffects": [ { "effectData": { "type": "KnockBackEffectModule" }, "effectRate": 50 } ] },
        { "name": "Broken", "behaviorData": { "module": { "type": "Spin" }, "behariourDuration": 0 } },
        { "spawnOffset": [0, 1] } ] })";
    DataLoadReport report;
    auto database = Read(text, report, prefabs);
    ASSERT_TRUE(database);
    // An unknown module does not cost the recipe its place, but a missing name does: 3 records, 2
    // kept.
    ASSERT_EQ(database->recipes.size(), 2u) << "a recipe without a name is skipped";
    const AttackRecipe* blade = database->FindRecipe("Orbit_Blade");
    ASSERT_TRUE(blade);
    EXPECT_FLOAT_EQ(blade->baseDamageMultiplier, 0.5f);
    EXPECT_EQ(blade->spawnOffset, engine::Int2(0, 1));
    // A null module makes the cast give null, so the ASSERT after it covers both a missing module
    // and one of the wrong class.
    auto* orbit = dynamic_cast<const FollowOwnerModule*>(blade->behaviorData.module.get());
    ASSERT_TRUE(orbit);
    EXPECT_FLOAT_EQ(orbit->speed, 4);
    EXPECT_FLOAT_EQ(blade->behaviorData.behariourDuration, 5);
    EXPECT_EQ(blade->colliderData.colliderShape, ColliderShapeType::Circle);
    ASSERT_EQ(blade->onHitEffects.size(), 1u);
    EXPECT_FLOAT_EQ(blade->onHitEffects[0].effectRate, 50);
    // The recipe is there with a null module, so whoever uses a recipe after a faulty load has to
    // expect one. The size check above is what makes the dereference valid.
    EXPECT_EQ(database->FindRecipe("Broken")->behaviorData.module, nullptr);
    EXPECT_EQ(database->FindRecipe("Nothing"), nullptr);

    // Errors follow record order and use the index in the file, counting records that are dropped:
    // the nameless one is recipes[2].
    ASSERT_EQ(report.errors.size(), 2u);
    // Matched by its beginning, leaving open how the message continues after the module name.
    EXPECT_TRUE(report.errors[0].starts_with(std::string(kFile) +
                                             ": recipes[1].behaviorData.module 'Spin': type: "
                                             "unknown behaviour module 'Spin'"))
        << report.errors[0];
    EXPECT_EQ(report.errors[1], std::string(kFile) + ": recipes[2]: name: missing (required)");
}

TEST(AttackRecipeContentTest, AreasAndTargetingsReadByNameAndNameTheirBadFields) {
    engine::LogCapture log(engine::LogCapture::Silent);
    auto json = engine::ParseJson(R"({ "name": "Seek",
        "good": { "targetingType": "FarthestEnemy",
                  "searchArea": { "shapeType": "Cross", "areaRange": 3, "areaOffset": [1, -2] } },
        "bad": { "targetingType": "Everyone", "searchArea": { "areaRange": -1, "areaOffset": [1] } } })");
    ASSERT_TRUE(json);
    DataLoadReport report;
    // File name and "buffs[0]" are labels for the messages; the record comes from the text above.
    // Nested objects extend the label, giving "buffs[0].bad.searchArea" below.
    RecordReader record(json.value(), "combat/blessings.json", "buffs[0]", report);
    TargetingData good;
    ASSERT_TRUE(ReadTargetingData(record, "good", good));
    EXPECT_EQ(good.targetingType, TargetingType::FarthestEnemy);
    EXPECT_EQ(good.searchArea.shapeType, AttackShapeType::Cross);
    EXPECT_EQ(good.searchArea.areaRange, 3);
    EXPECT_EQ(good.searchArea.areaOffset, engine::Int2(1, -2));
    // Has to be checked before the bad entry is read, because both readings write into the same
    // report.
    EXPECT_TRUE(report.Clean());

    TargetingData bad;
    // The return value tells whether the field was present, not whether its content was good: two
    // errors follow, yet this is true.
    ASSERT_TRUE(ReadTargetingData(record, "bad", bad));
    EXPECT_EQ(bad.targetingType, TargetingType::Self) << "a bad field keeps its default";
    // The unknown name does not stop the reading, since the nested searchArea is still examined
    // and reports its own error.
    EXPECT_EQ(report.errors,
              (std::vector<std::string>{
                  "combat/blessings.json: buffs[0].bad: targetingType: unknown TargetingType "
                  "'Everyone'",
                  "combat/blessings.json: buffs[0].bad.searchArea: areaOffset: expected [x, y] of "
                  "integers"}));
    // A negative range is a valid integer, so it is a warning about its effect and not an error.
    EXPECT_EQ(report.warnings,
              (std::vector<std::string>{"combat/blessings.json: buffs[0].bad.searchArea: "
                                        "areaRange: negative: the area holds no cell"}));
    // An absent field gives false, and this is the one case here in which it does.
    TargetingData absent;
    EXPECT_FALSE(ReadTargetingData(record, "missing", absent));
}

}  // namespace
