/*
 * Reads buff records from JSON text and checks that names turn into the attacks, recipes and
 * conditions they refer to. The fixture fills the attack library first, because a name is looked
 * up there while the record is being read. Problems don't stop the reading: they are gathered in
 * the report, which one test expects to stay empty and the other to hold exactly one line per
 * faulty record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "blessings/bless/bless_buff_kinds.h"
#include "blessings/effects/input_buffs.h"
#include "combat/attacks/attack_database.h"
#include "combat/attacks/attack_library.h"
#include "combat/conditions/condition_data.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace {

// Buff records read as the blessings file is read, with an attack library holding the attack
// "Ward" and the recipe "Follow".
class InputBuffsTest : public ::testing::Test {
  protected:
    InputBuffsTest() {
        auto database = std::make_shared<AttackDatabase>();
        auto ward = std::make_shared<AttackData>();
        ward->name = "Ward";
        database->attacks.push_back(ward);
        auto follow = std::make_shared<AttackRecipe>();
        follow->name = "Follow";
        // Differs from the default on purpose of the lookup: reading 0.5 back shows that the
        // record got this recipe and not an unset one.
        follow->baseDamageMultiplier = 0.5f;
        database->recipes.push_back(follow);
        // The library is reached through a global accessor, so the database has to be installed
        // before Read is called.
        AttackLibrary::Current().Use(database);
    }

    // Wraps the text in an owning record, as the buff of an item would be, so that errors carry
    // the path "items[0].buff". They are added to the fixture's report, and the returned buff has
    // to be cast to its concrete kind.
    std::shared_ptr<const BlessBuff> Read(const std::string& buffJson) {
        engine::Json record = engine::Json::parse(R"({"buff": )" + buffJson + "}");
        RecordReader owner(record, "blessings/items.json", "items[0]", report);
        return ReadBlessBuff(record["buff"], owner, prefabs);
    }

    // Declared before the runtime, which is built from it and destroyed first.
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary prefabs;
    DataLoadReport report;
};

TEST_F(InputBuffsTest, NamedAttacksAndRecipesResolveAndTheConditionIsReadInline) {
    auto charm = std::dynamic_pointer_cast<const ShamanCharmBuff>(
        Read(R"({"kind": "ShamanCharmBuff", "possibleConditions": [], "attackData": "Ward"})"));
    ASSERT_NE(charm, nullptr);
    ASSERT_NE(charm->Attack(), nullptr);
    EXPECT_EQ(charm->Attack()->name, "Ward");

    auto heart = std::dynamic_pointer_cast<const BoundHeartBuff>(
        Read(R"({"kind": "BoundHeartBuff", "possibleConditions": [], "attackData": "Ward",
                 "followBehaviorRecipe": "Follow"})"));
    ASSERT_NE(heart, nullptr);
    // The recipe is wrapped in a holder, so Get() is checked before its multiplier is read.
    ASSERT_TRUE(heart->followBehaviorRecipe.Get());
    EXPECT_EQ(heart->followBehaviorRecipe.Get()->baseDamageMultiplier, 0.5f);

    auto ignition = std::dynamic_pointer_cast<const IgnitionBuff>(
        Read(R"({"kind": "IgnitionBuff", "possibleConditions": [],
                 "conditionData": {"name": "Burn", "behaviorType": "DamageOverTime",
                                   "maxTicks": 4, "valuesByGrade": [0.3, 0.4]}})"));
    ASSERT_NE(ignition, nullptr);
    ASSERT_NE(ignition->conditionData, nullptr);
    EXPECT_EQ(ignition->conditionData->behaviorType, EffectBehaviorType::DamageOverTime);
    EXPECT_EQ(ignition->conditionData->maxTicks, 4);

    auto star = std::dynamic_pointer_cast<const StarDustBuff>(
        Read(R"({"kind": "StarDustBuff", "possibleConditions": []})"));
    ASSERT_NE(star, nullptr);
    // The record names no item, so this is the value the buff has by default.
    EXPECT_EQ(star->starDustItemID, 3007);
    // Prints each collected error, so a failure shows its cause and not just a count.
    for (const auto& line : report.errors)
        ADD_FAILURE() << line;
}

TEST_F(InputBuffsTest, AMissingOrUnknownInputIsAnErrorNamingItsField) {
    struct Case {
        const char* buff;
        const char* error;
    };
    // Each record has a single fault. The second one names a valid attack, so its one error must
    // come from the recipe; the last two leave a required field out, which is reported differently
    // from an unknown name.
    const Case cases[] = {
        {R"({"kind": "ShamanCharmBuff", "possibleConditions": [], "attackData": "Nope"})",
         "items[0].buff 'ShamanCharmBuff': attackData: unknown attack 'Nope'"},
        {R"({"kind": "BoundHeartBuff", "possibleConditions": [], "attackData": "Ward",
             "followBehaviorRecipe": "Nope"})",
         "items[0].buff 'BoundHeartBuff': followBehaviorRecipe: unknown attack recipe 'Nope'"},
        {R"({"kind": "IgnitionBuff", "possibleConditions": []})",
         "items[0].buff 'IgnitionBuff': conditionData: missing (required)"},
        {R"({"kind": "ShamanCharmBuff", "possibleConditions": []})",
         "items[0].buff 'ShamanCharmBuff': attackData: missing (required)"},
    };
    for (const Case& c : cases) {
        // The report is shared by the cases and adds up, so it is emptied to keep the count at one
        // per case.
        report = DataLoadReport();
        Read(c.buff);
        ASSERT_EQ(report.errors.size(), 1u) << c.buff;
        // Searches for the text within the line, so whatever surrounds it is left open.
        EXPECT_NE(report.errors[0].find(c.error), std::string::npos) << report.errors[0];
    }
}

}  // namespace
