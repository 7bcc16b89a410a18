/*
 * Checks how the character and condition databases are read from JSON, from the shipped data
 * folder as well as from small documents held in the tests. The readers do not stop at a problem:
 * they add lines to a DataLoadReport, as errors or as warnings, and the tests compare those lines
 * word for word. Each line leads with the file, the record and the field, so a change of wording
 * in a reader has to be matched here. Condition records may name effect templates, which is why a
 * PrefabLibrary is handed to their reader.
 */
#include "combat/combat_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/conditions/condition_database.h"
#include "combat/stats/character_database.h"
#include "core/data/prefab_library.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"

namespace {

// Compares whole lines; a line that merely contains the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CombatContentTest, ShippedFilesLoadCleanly) {
    engine::LogCapture log(engine::LogCapture::Silent);
    PrefabLibrary prefabs;
    DataLoadReport report;
    CombatDatabases content = LoadCombatDatabases(TESSERA_DATA_DIR, prefabs, report);
    // Both lists are tested for emptiness before front(), because either one alone can make the
    // report unclean and front() on an empty vector is undefined.
    EXPECT_TRUE(report.Clean()) << (report.errors.empty() ? "" : report.errors.front())
                                << (report.warnings.empty() ? "" : report.warnings.front());
    // Asserted, not expected, since the lines below go through this pointer.
    ASSERT_TRUE(content.characters);
    for (PlayerType type : {PlayerType::Warrior, PlayerType::Mage, PlayerType::Archer})
        EXPECT_NE(content.characters->ForPlayer(type), nullptr) << EnumName(type);
    for (EnemyType type : {EnemyType::Slime, EnemyType::Bat}) {
        const CharacterData* data = content.characters->ForEnemy(type);
        ASSERT_NE(data, nullptr) << EnumName(type);
        EXPECT_GT(data->AttackSpeed(), 0) << EnumName(type);
    }
    ASSERT_TRUE(content.conditions);
    struct Expected {
        const char* name;
        EffectBehaviorType behavior;
        StatusType status;
    };
    // Pins the names by which conditions are looked up along with their kind. Slow works by
    // changing a stat and so carries no status, while the other three each set the status of their
    // own name.
    for (const Expected& expected : {
             Expected{"Stun", EffectBehaviorType::ActiveAbility, StatusType::Stun},
             Expected{"Root", EffectBehaviorType::ActiveAbility, StatusType::Root},
             Expected{"Burn", EffectBehaviorType::DamageOverTime, StatusType::Burn},
             Expected{"Slow", EffectBehaviorType::ModifyStat, StatusType::None},
         }) {
        auto data = content.conditions->Find(expected.name);
        ASSERT_NE(data, nullptr) << expected.name;
        EXPECT_EQ(data->behaviorType, expected.behavior) << expected.name;
        EXPECT_EQ(data->statusTypeToApply, expected.status) << expected.name;
    }
}

TEST(CombatContentTest, ReportsEachBadFieldWithFileRecordAndField) {
    struct Case {
        bool conditions;  // else characters
        std::string document;
        // The complete line as reported, with record numbers counted from 0.
        std::string line;
        // Selects the list that must hold the line, so a warning raised as an error fails too.
        bool isError;
    };
    // The two required numbers of a character, both valid, so that a case can spoil one other
    // field. It has no comma at the end and therefore goes last in a record.
    const std::string hero = R"("maxHp": 5, "moveSpeed": 0.3)";
    // A document may cause further lines besides the one it is here for: a lone Mage also brings
    // warnings about the player types left out. For that reason a case looks for its line among
    // the others and does not compare the whole report. The duplicate case shows that a repeated
    // player type is a warning and the first record stays in use.
    const std::vector<Case> cases = {
        {false, R"({"players": [{"playerType": "Knight", )" + hero + "}]}",
         "combat/characters.json: players[0] 'Knight': playerType: unknown PlayerType 'Knight'",
         true},
        {false, R"({"players": [{"playerType": "Mage", "maxHp": 0, "moveSpeed": 0.3}]})",
         "combat/characters.json: players[0] 'Mage': maxHp: must be at least 1", true},
        {false, R"({"players": [{"playerType": "Mage", "maxHp": 3}]})",
         "combat/characters.json: players[0] 'Mage': moveSpeed: missing (required)", true},
        {false, R"({"enemies": [{"enemyType": "Bat", "gridSize": [0, 1], )" + hero + "}]}",
         "combat/characters.json: enemies[0] 'Bat': gridSize: each side must be 1 to 80 cells",
         true},
        {false, R"({"players": [{"playerType": "Mage", "defenceRate": -1, )" + hero + "}]}",
         "combat/characters.json: players[0] 'Mage': defenceRate: must not be negative", true},
        {false, R"({"players": [{"playerType": "Mage", )" + hero + "}]}",
         "combat/characters.json: players: no entry for PlayerType 'Archer'", false},
        {false,
         R"({"players": [{"playerType": "Mage", )" + hero + R"(}, {"playerType": "Mage", )" + hero +
             "}]}",
         "combat/characters.json: players[1] 'Mage': playerType: duplicate Mage; the first "
         "entry is used",
         false},
        {true,
         R"({"conditions": [{"name": "Stun", "behaviorType": "ActiveAbility", "duration": "long"}]})",
         "combat/conditions.json: conditions[0] 'Stun': duration: expected seconds or "
         "\"forever\", got 'long'",
         true},
        {true,
         R"({"conditions": [{"name": "Slow", "behaviorType": "ModifyStat", "statToModify": "Speed", "valuesByGrade": [1]}]})",
         "combat/conditions.json: conditions[0] 'Slow': statToModify: unknown StatType 'Speed'",
         true},
        {true,
         R"({"conditions": [{"name": "Burn", "behaviorType": "DamageOverTime", "tickFrequency": 1, "valuesByGrade": [0.5, "x"]}]})",
         "combat/conditions.json: conditions[0] 'Burn': valuesByGrade: [1]: expected a number, "
         "got string",
         true},
        {true,
         R"({"conditions": [{"name": "Burn", "behaviorType": "DamageOverTime", "tickFrequency": 1}]})",
         "combat/conditions.json: conditions[0] 'Burn': valuesByGrade: empty: this damage over "
         "time deals 0",
         false},
        {true, R"({"conditions": [{"name": "Stun", "behaviorType": "Freeze"}]})",
         "combat/conditions.json: conditions[0] 'Stun': behaviorType: unknown EffectBehaviorType "
         "'Freeze'",
         true},
        {true,
         R"({"conditions": [{"name": "Stun", "behaviorType": "ActiveAbility", "vfxPrefab": "Nope"}]})",
         "combat/conditions.json: conditions[0] 'Stun': vfxPrefab: unknown template 'Nope'", true},
        {true,
         R"({"conditions": [{"name": "Stun", "behaviorType": "ActiveAbility", "colour": 1}]})",
         "combat/conditions.json: conditions[0] 'Stun': colour: unknown field (ignored)", false},
    };
    engine::LogCapture log(engine::LogCapture::Silent);
    // Left empty, so the template name 'Nope' cannot be found.
    PrefabLibrary prefabs;
    for (const Case& test : cases) {
        auto json = engine::ParseJson(test.document);
        // The cases are about fields, so a document that is not even valid JSON is a mistake in
        // the table.
        ASSERT_TRUE(json) << test.document;
        // New for each case, or a line reported by an earlier document could satisfy a later one.
        DataLoadReport report;
        if (test.conditions)
            ReadConditionDatabase(json.value(), kConditionsFile, prefabs, report);
        else
            ReadCharacterDatabase(json.value(), kCharactersFile, report);
        // On a mismatch the first line of each list is printed, which usually shows the changed
        // wording at once.
        EXPECT_TRUE(Has(test.isError ? report.errors : report.warnings, test.line))
            << test.line
            << "\n  first error: " << (report.errors.empty() ? "-" : report.errors.front())
            << "\n  first warning: " << (report.warnings.empty() ? "-" : report.warnings.front());
    }
}

TEST(CombatContentTest, ReadsForeverAndReportsMissingFiles) {
    engine::LogCapture log(engine::LogCapture::Silent);
    PrefabLibrary prefabs;
    DataLoadReport report;
    auto json = engine::ParseJson(
        R"({"conditions": [{"name": "Ward", "behaviorType": "ActiveAbility", "duration": "forever"}]})");
    auto database = ReadConditionDatabase(json.value(), kConditionsFile, prefabs, report);
    ASSERT_NE(database->Find("Ward"), nullptr);
    // The word "forever" is turned into the marker value that the conditions compare against, not
    // into a long number of seconds.
    EXPECT_EQ(database->Find("Ward")->duration, ConditionData::kForever);
    // An unknown name gives null, without an entry being made for it.
    EXPECT_EQ(database->Find("Missing"), nullptr);

    engine::testing::TempFolder empty;
    ASSERT_TRUE(empty.Made());
    // A separate report, so the lines compared below come from the folder load alone.
    DataLoadReport missing;
    CombatDatabases content = LoadCombatDatabases(empty.Path(), prefabs, missing);
    EXPECT_FALSE(content.characters);
    EXPECT_FALSE(content.conditions);
    // Both files are listed: the first one missing does not keep the second from being tried. Each
    // database pointer stays empty, which callers can test.
    EXPECT_EQ(missing.errors, (std::vector<std::string>{"combat/characters.json: file not found",
                                                        "combat/conditions.json: file not found"}));
}

}  // namespace
