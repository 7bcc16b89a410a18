#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/core/save/save_test_support.h"
#include "tests/support/failing_write.h"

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

    // In a child whose files cannot grow, as on a full disk.
    save.Inventory()->gold = 2;
    int exit = engine::testing::RunWithFileSizeLimit(16, [&] {
        save.SaveCheckpoint(SaveMode::MetaOnly, true);
        bool failed = false;
        for (const engine::LogEntry& entry : log.Entries())
            failed |= entry.level == engine::LogLevel::Error &&
                      entry.message.starts_with("[SaveLoad] Save failed: ") &&
                      entry.message.find("gameSave.json.tmp.") != std::string::npos;
        return failed && writeFrames.empty() && CountContaining("Saved to") == 0u &&
               save.Inventory()->gold == 2;
    });
    EXPECT_EQ(exit, 0) << "the save should fail, naming its temporary file, and not claim success";
    EXPECT_EQ(ReadSaveFile(), before);
    EXPECT_TRUE(OtherFiles().empty()) << "its temporary file is removed";

    // Where the write can go through, the document in memory is written.
    EXPECT_TRUE(save.SaveGame());
    EXPECT_EQ(ReadBackSaveFile().inventory.gold, 2);
}

TEST_F(SaveWriteTest, ATemporaryFileOfAnotherWriteIsLeftAloneAndNotRead) {
    // A crash's leftover or another writer's half-written file, by the old fixed name or
    // a unique one: neither is read, truncated or renamed over the save.
    engine::testing::WriteFileBytes(folder / "gameSave.json.tmp", "half a docu");
    engine::testing::WriteFileBytes(folder / "gameSave.json.tmp.Xy12Zw", "half another");
    EXPECT_TRUE(save.SaveGame());
    ExpectSaveFileHolds(save.CurrentGameData());
    EXPECT_EQ(engine::testing::ReadFileBytes(folder / "gameSave.json.tmp"), "half a docu");
    EXPECT_EQ(engine::testing::ReadFileBytes(folder / "gameSave.json.tmp.Xy12Zw"), "half another");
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
