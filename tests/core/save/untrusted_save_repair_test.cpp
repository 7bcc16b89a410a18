/*
 * Exercises RepairUntrustedValues, which mends a document in place and reports each change as a
 * line with the field's path, old value and new value. It covers what ValidateAndRepair lets
 * through, such as negative counts and undefined player kinds, as well as floats that are not
 * finite and overlong lists. The last test writes the repaired document out and checks the text
 * against the loading limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/save/save_json.h"
#include "core/save/untrusted_save_repair.h"

namespace {

// Looks for one exact line anywhere in the report, so a test does not depend on the order of
// repairs or on others beside it.
bool HasRepair(const RepairReport& report, const std::string& line) {
    return std::find(report.repairs.begin(), report.repairs.end(), line) != report.repairs.end();
}

TEST(UntrustedSaveRepair, DocumentsTheGameWritesAreLeftAlone) {
    GameSaveData data = CreateDefaultGameData();
    data.progress.currentStageData = StageData{2, StageType::Boss, {RoomType::Start}};
    data.progress.completedStageIndices = {0, 1};
    // A negative state value is legitimate; only floats that are not finite are replaced here.
    data.player1.ownedBlessings = {BlessSaveData{301, 2, {BlessTag::Joker}, -2.5f}};
    data.inventory.items = {ItemStackSave{7, 3, "", 0, {AffixSave{"crit", 0.25f}}}};
    // Silence is a valid volume and must not be taken for a missing value.
    data.meta.bgmVolume = 0.0f;
    GameSaveData before = data;
    EXPECT_TRUE(RepairUntrustedValues(data).repairs.empty());
    EXPECT_EQ(data, before);
}

TEST(UntrustedSaveRepair, FloatsThatAreNotFiniteTakeTheirCreatedValues) {
    GameSaveData data = CreateDefaultGameData();
    data.meta.bgmVolume = std::numeric_limits<float>::infinity();
    // NaN compares false with both limits, so a plain clamp could let it through; it needs a test
    // of its own.
    data.meta.sfxVolume = std::numeric_limits<float>::quiet_NaN();
    data.player1.ownedBlessings = {
        BlessSaveData{1, 0, {}, -std::numeric_limits<float>::infinity()}};
    data.inventory.stones = {
        ItemStackSave{8, 1, "", 0, {AffixSave{"x", std::numeric_limits<float>::quiet_NaN()}}}};
    RepairReport report = RepairUntrustedValues(data);
    // The replacement is the value a new record starts with: 1 for volumes, 0 for blessing states
    // and affixes.
    EXPECT_FLOAT_EQ(data.meta.bgmVolume, 1.0f);
    EXPECT_FLOAT_EQ(data.meta.sfxVolume, 1.0f);
    EXPECT_FLOAT_EQ(data.player1.ownedBlessings[0]->customStateValue, 0.0f);
    EXPECT_FLOAT_EQ(data.inventory.stones[0]->affixes[0].value, 0.0f);
    EXPECT_TRUE(HasRepair(report, "meta.bgmVolume: inf -> 1"));
    EXPECT_TRUE(HasRepair(report, "player1.ownedBlessings[0].customStateValue: -inf -> 0"));
    EXPECT_TRUE(HasRepair(report, "inventory.stones[0].affixes[0].value: nan -> 0"));
}

TEST(UntrustedSaveRepair, VolumesStayWithinZeroAndOne) {
    GameSaveData data = CreateDefaultGameData();
    // Finite volumes go to the nearer end, so -0.5 becomes 0 and 1.5 becomes 1, rather than both
    // taking the default.
    data.meta.bgmVolume = -0.5f;
    data.meta.sfxVolume = 1.5f;
    RepairUntrustedValues(data);
    EXPECT_FLOAT_EQ(data.meta.bgmVolume, 0.0f);
    EXPECT_FLOAT_EQ(data.meta.sfxVolume, 1.0f);
}

TEST(UntrustedSaveRepair, AnUndefinedPlayerKindTakesTheKindTheLegacyIdNames) {
    struct Case {
        std::string id;
        int type;
        PlayerType expected;
    };
    // The id matters only when the stored kind is undefined: 7 with "PlayerTypeMage" gives Mage,
    // and 3 with "Knight", which names no kind, falls back to Warrior. The defined kind 2 stays
    // Archer.
    for (const Case& c :
         {Case{"PlayerTypeMage", 7, PlayerType::Mage}, Case{"Knight", 3, PlayerType::Warrior},
          Case{"", -1, PlayerType::Warrior}, Case{"PlayerTypeArcher", 2, PlayerType::Archer}}) {
        GameSaveData data = CreateDefaultGameData();
        data.player1.playerId = c.id;
        data.player1.playerType = static_cast<PlayerType>(c.type);
        RepairUntrustedValues(data);
        EXPECT_EQ(data.player1.playerType, c.expected) << c.id << " " << c.type;
    }
}

TEST(UntrustedSaveRepair, NegativeCountsAreZeroed) {
    GameSaveData data = CreateDefaultGameData();
    data.player1.currentShield = -1;
    data.player1.currentEnergy = -2;
    data.inventory.keys = -3;
    data.meta.runtimePlaySeconds = -4;
    data.meta.runtimeChapterLoop = -5;
    data.meta.totalPlaySeconds = -6;
    data.progress.linearChapterState->chapterOrderIndex = -7;
    RepairReport report = RepairUntrustedValues(data);
    // One line for each of the seven damaged fields also shows that nothing else in the default
    // document was touched.
    EXPECT_EQ(report.repairs.size(), 7u);
    EXPECT_EQ(data.player1.currentShield, 0);
    EXPECT_EQ(data.player1.currentEnergy, 0);
    EXPECT_EQ(data.inventory.keys, 0);
    EXPECT_EQ(data.meta.runtimePlaySeconds, 0);
    EXPECT_EQ(data.meta.runtimeChapterLoop, 0);
    EXPECT_EQ(data.meta.totalPlaySeconds, 0);
    EXPECT_EQ(data.progress.linearChapterState->chapterOrderIndex, 0);
}

}  // namespace

TEST(UntrustedSaveRepairLimitsTest, OverlongListsAreCutSoTheWrittenFileStillLoads) {
    GameSaveData data = CreateDefaultGameData();
    // Far above the limit of 1024, so that the cut, and not the size of the entries, decides
    // whether the file loads.
    for (int i = 0; i < 48000; ++i)
        data.inventory.items.emplace_back();
    data.meta.dontShowNoticeIds.assign(5000, "n");
    RepairReport report = RepairUntrustedValues(data);
    EXPECT_EQ(data.inventory.items.size(), kMaxSaveListEntries);
    EXPECT_EQ(data.meta.dontShowNoticeIds.size(), kMaxSaveListEntries);
    EXPECT_NE(std::find(report.repairs.begin(), report.repairs.end(),
                        "inventory.items: 48000 entries cut to 1024"),
              report.repairs.end());
    // Checks the indented text, the form in which saves are written, after the lists have been
    // cut.
    EXPECT_TRUE(CheckSaveTextLimits(WriteGameSaveDataIndented(data)).ok());
}
