/*
 * Exercises replacing the local document with text from the cloud, exporting it, and resetting it
 * to the default. An import parses the text, repairs the values, merges this device's dismissed
 * notices in and writes the file if its second argument asks for that. Blank or unreadable text
 * leaves the current document alone. The fixture initializes the manager first, so the tests begin
 * with a default document in memory and no save file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/save/save_test_support.h"

namespace {

namespace fs = std::filesystem;
using save_test::SaveManagerTest;

class SaveCloudImportTest : public SaveManagerTest {
  protected:
    SaveCloudImportTest() { save.InitializeFromLocal(); }

    // Builds on the default document so that the notice list is the one thing that differs between
    // cases.
    static std::string CloudTextWithNotices(const std::vector<std::string>& ids) {
        GameSaveData data = CreateDefaultGameData();
        data.meta.dontShowNoticeIds = ids;
        return WriteGameSaveDataCompact(data);
    }
};

// With no local ids the cloud list is taken as it stands, blanks and repeats included. Otherwise
// local ids come first and unseen cloud ids follow, without blanks or repeats: {"b"} and {"a", "",
// "a"} give {"b", "a"}.
TEST_F(SaveCloudImportTest, DismissedNoticesOfThisDeviceAreMergedIn) {
    using Ids = std::vector<std::string>;
    struct Case {
        Ids local;
        Ids cloud;
        Ids expected;
    };
    for (const Case& c : {
             Case{{}, {"a", "", "a"}, {"a", "", "a"}},
             Case{{"b"}, {"a", "", "a"}, {"b", "a"}},
             Case{{"b", "c"}, {}, {"b", "c"}},
             Case{{"a", "b"}, {"b", "c"}, {"a", "b", "c"}},
             Case{{}, {}, {}},
         }) {
        // Set anew for each case, because the previous import left its merged list in the
        // document.
        save.Meta()->dontShowNoticeIds = c.local;
        ASSERT_TRUE(save.OverwriteFromCloudJson(CloudTextWithNotices(c.cloud), false).ok());
        EXPECT_EQ(save.Meta()->dontShowNoticeIds, c.expected);
    }
    // The imports passed false, so five of them leave the disk untouched.
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveCloudImportTest, AbsentKeysReadAsCreatedValuesAndTheImportIsRepaired) {
    ASSERT_TRUE(
        save.OverwriteFromCloudJson(R"({"inventory": {"gold": -8}, "meta": {"runCount": 4}})", true)
            .ok());
    const GameSaveData& data = save.CurrentGameData();
    EXPECT_EQ(data.inventory.gold, 0);
    EXPECT_EQ(data.inventory.keys, 0);  // created, not the default document's 3
    EXPECT_EQ(data.meta.runCount, 4);
    ASSERT_TRUE(data.progress.linearChapterState);
    // The text has no progress at all; the repairs still supply a chapter state with a drawn seed.
    EXPECT_NE(data.progress.linearChapterState->chapterSeed, 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[SaveLoad] Repaired inventory.gold: -8 -> 0"));
    EXPECT_EQ(writeFrames.size(), 1u);
    ExpectSaveFileHolds(data);
}

TEST_F(SaveCloudImportTest, BlankTextChangesNothingAndUnreadableTextIsTheCallersError) {
    save.Inventory()->gold = 5;
    // Blank text is reported as success and shows up as a warning in the log, so a caller cannot
    // tell from the result that nothing was imported.
    ASSERT_TRUE(save.OverwriteFromCloudJson(" \n", true).ok());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SaveLoad] OverwriteFromCloudJson: json is null or empty"));

    // A parse failure comes back in the result. The true argument must not cause a write of the
    // old document either.
    engine::Result<void> bad = save.OverwriteFromCloudJson("{\"meta\":", true);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("parse error"), std::string::npos);
    EXPECT_EQ(save.Inventory()->gold, 5);
    EXPECT_TRUE(writeFrames.empty());
}

TEST_F(SaveCloudImportTest, TheExportIsTheCompactDocument) {
    save.Inventory()->gold = 31;
    std::string exported = save.ExportJson();
    // Compact means a single line.
    EXPECT_EQ(exported.find('\n'), std::string::npos);
    EXPECT_EQ(exported, WriteGameSaveDataCompact(save.CurrentGameData()));
    EXPECT_EQ(SaveLoadDataManager::CreateDefaultGameDataJson(true),
              WriteGameSaveDataIndented(CreateDefaultGameData()));
    EXPECT_EQ(SaveLoadDataManager::CreateDefaultGameDataJson(false),
              WriteGameSaveDataCompact(CreateDefaultGameData()));
}

TEST_F(SaveCloudImportTest, TheLocalResetDeletesTheFilesAndInstallsTheDefaultDocument) {
    save.Inventory()->gold = 31;
    ASSERT_TRUE(save.SaveGame());
    // Leftovers of interrupted writes, with and without a random suffix, have to go together with
    // the save itself.
    engine::testing::WriteFileBytes(folder / "gameSave.json.tmp", "x");
    engine::testing::WriteFileBytes(folder / "gameSave.json.tmp.a1B2c3", "x");
    // The first argument deletes the files, the second would write the new document. With false
    // there, the folder stays empty afterwards.
    save.ResetLocalToDefault(true, false);
    EXPECT_TRUE(log.Contains("[SaveLoad] ResetLocalToDefault: deleted local files at " +
                             SaveFile().string()));
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_EQ(save.Inventory()->keys, 3);
    EXPECT_NE(save.Progress()->linearChapterState->chapterSeed, 0);

    save.ClearSaveData(true, true, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SaveLoad] ClearSaveData is obsolete. Use ResetLocalToDefault and "
                             "orchestrate cloud/scene in caller."));
    // With true as the second argument the default document is on disk when the call returns, with
    // no SaveGame or checkpoint needed.
    save.ResetLocalToDefault(false, true);
    ExpectSaveFileHolds(CreateDefaultGameData());
}

}  // namespace
