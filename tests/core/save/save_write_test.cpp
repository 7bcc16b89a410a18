#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/core/save/save_test_support.h"

namespace {

namespace fs = std::filesystem;
using save_test::SaveManagerTest;

class SaveWriteTest : public SaveManagerTest {
  protected:
    SaveWriteTest() { save.InitializeFromLocal(); }
    size_t CountContaining(const std::string& text) const {
        size_t n = 0;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.message.find(text) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(SaveWriteTest, AWriteIsTheWholeIndentedDocumentAndLeavesNoTemporaryFile) {
    save.Inventory()->gold = 12;
    EXPECT_TRUE(save.SaveGame());
    ExpectSaveFileHolds(save.CurrentGameData());
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_EQ(writeFrames.size(), 1u);
}

TEST_F(SaveWriteTest, AFailedWriteKeepsTheOldFileByteForByteAndIsNotReportedAsSaved) {
    save.Inventory()->gold = 1;
    ASSERT_TRUE(save.SaveGame());
    const std::string before = ReadSaveFile();
    writeFrames.clear();
    log.Clear();

    // The temporary file cannot be created where a folder stands.
    fs::create_directories(folder / "gameSave.json.tmp" / "in-the-way");
    save.Inventory()->gold = 2;
    save.SaveCheckpoint(SaveMode::MetaOnly, true);

    EXPECT_EQ(ReadSaveFile(), before);
    EXPECT_TRUE(writeFrames.empty());
    EXPECT_EQ(CountContaining("Saved to"), 0u);
    bool failed = false;
    for (const engine::LogEntry& entry : log.Entries())
        failed |= entry.level == engine::LogLevel::Error &&
                  entry.message.starts_with("[SaveLoad] Save failed: ") &&
                  entry.message.find("gameSave.json.tmp") != std::string::npos;
    EXPECT_TRUE(failed);
    // What stood in the way is not ours to delete.
    EXPECT_TRUE(fs::exists(folder / "gameSave.json.tmp" / "in-the-way"));
    EXPECT_EQ(save.Inventory()->gold, 2);

    // Once the way is clear the document in memory is written.
    fs::remove_all(folder / "gameSave.json.tmp");
    EXPECT_TRUE(save.SaveGame());
    EXPECT_EQ(ReadBackSaveFile().inventory.gold, 2);
}

TEST_F(SaveWriteTest, AStaleTemporaryFileFromACrashIsReplacedNotRead) {
    engine::testing::WriteFileBytes(folder / "gameSave.json.tmp", "half a docu");
    EXPECT_TRUE(save.SaveGame());
    ExpectSaveFileHolds(save.CurrentGameData());
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(SaveWriteTest, AThrowingOnLocalSavedHandlerIsNotASaveFailure) {
    save.OnLocalSaved.Add([](const GameSaveData&) { throw std::runtime_error("upload refused"); });
    EXPECT_TRUE(save.SaveGame());
    EXPECT_TRUE(fs::exists(SaveFile()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[SaveLoad] Saved to " + SaveFile().string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[SaveLoad] OnLocalSaved handler failed: upload refused"));
    EXPECT_EQ(CountContaining("Save failed"), 0u);
    EXPECT_EQ(writeFrames.size(), 1u);
}

TEST_F(SaveWriteTest, AnUnreadableFileThatCouldNotBeMovedIsNeverOverwritten) {
    // A folder named like the first aside copy, and every numbered one after it, leaves no
    // name to move to.
    WriteSaveFile("{broken");
    auto now = std::chrono::system_clock::now();
    // Cover this second and the next, in case the clock ticks over meanwhile.
    for (int second = 0; second < 2; ++second) {
        std::time_t seconds = std::chrono::system_clock::to_time_t(now) + second;
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        char text[32];
        std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
        std::string base = "gameSave.json.corrupt-" + std::string(text);
        fs::create_directory(folder / base);
        for (int n = 2; n <= 100; ++n)
            fs::create_directory(folder / (base + "-" + std::to_string(n)));
    }
    save.InitializeFromLocal();
    EXPECT_TRUE(log.ContainsSubstring("[SaveLoad] Could not keep the unreadable save aside: "));
    EXPECT_FALSE(save.SaveGame());
    EXPECT_TRUE(log.ContainsSubstring("could not be kept aside, so it is not overwritten"));
    EXPECT_EQ(ReadSaveFile(), "{broken");
    EXPECT_TRUE(writeFrames.empty());
}

}  // namespace
