/*
 * Checks that WriteFileAtomic either replaces a file completely or leaves it as it was, and clears
 * up its own temporary file both ways. The fixture puts a known old file in a fresh temporary
 * folder, and the tests then compare file bytes and the sorted list of names in that folder. A
 * separate test covers which paths IsAtomicTempOf accepts as temporaries of a given target.
 */
#include "engine/util/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/failing_write.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::ReadFileBytes;
using engine::testing::TempFolder;
using engine::testing::WriteFileBytes;

class WriteFileAtomicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Made());
        target_ = folder_ / "save.json";
        WriteFileBytes(target_, old_);
    }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder_;
    fs::path target_;
    // Binary bytes too, to show nothing is reinterpreted along the way.
    const std::string old_ = std::string("old \0\xff content\n", 15);
};

TEST_F(WriteFileAtomicTest, ReplacesTheTargetAndLeavesNoTemporaryFile) {
    // The explicit length of 9 keeps the zero byte and what follows it; without it the string
    // would end after "new".
    const std::string next = std::string("new\0bytes", 9);
    Result<void> written = WriteFileAtomic(target_, next);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(ReadFileBytes(target_), next);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"save.json"});
    EXPECT_EQ(fs::status(target_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(WriteFileAtomicTest, CreatesMissingParentFolders) {
    fs::path deep = folder_ / "a" / "b" / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(deep, "{}").ok());
    EXPECT_EQ(ReadFileBytes(deep), "{}");
}

TEST_F(WriteFileAtomicTest, AnotherWritersTemporaryFileIsNeitherTruncatedNorRenamed) {
    // What a writer using the old fixed name, or one mid-write, holds at that moment.
    const fs::path theirs = AtomicTempPath(target_);
    WriteFileBytes(theirs, "their half-written bytes");
    ASSERT_TRUE(WriteFileAtomic(target_, "mine").ok());
    // The second write shows that the foreign file does not get in the way of later writes either,
    // and the two names left at the end show that both of the writer's own temporaries are gone.
    ASSERT_TRUE(WriteFileAtomic(target_, "mine again").ok());
    EXPECT_EQ(ReadFileBytes(target_), "mine again");
    EXPECT_EQ(ReadFileBytes(theirs), "their half-written bytes");
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"save.json", "save.json.tmp"}));
}

TEST_F(WriteFileAtomicTest, AWriteThatFailsLeavesTheOldFileAndNoTemporaryFile) {
    // The limit of 4 is shorter than the replacement, so the write itself fails and the target is
    // never replaced. The lambda returns true when the error names a file with a further suffix
    // after .tmp, and the helper reports that as 0.
    int exit = engine::testing::RunWithFileSizeLimit(4, [&] {
        Result<void> written = WriteFileAtomic(target_, "a replacement longer than the limit");
        return !written.ok() && written.error().message.find("save.json.tmp.") != std::string::npos;
    });
    EXPECT_EQ(exit, 0) << "the write should fail, naming its temporary file";
    EXPECT_EQ(ReadFileBytes(target_), old_);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"save.json"});
}

TEST_F(WriteFileAtomicTest, FailedRenameRemovesTheTemporaryFile) {
    // A file cannot be renamed over a directory, so here the bytes can be written and the last
    // step is what fails.
    fs::path busy = folder_ / "busy";
    fs::create_directory(busy);
    WriteFileBytes(busy / "inside", old_);
    Result<void> written = WriteFileAtomic(busy, "replacement");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"busy", "save.json"}));
    EXPECT_EQ(ReadFileBytes(busy / "inside"), old_);
}

TEST(AtomicTempNameTest, RecognisesTheTemporaryFilesOfOneTargetOnly) {
    const fs::path target = fs::path("data") / "gameSave.json";
    struct Case {
        fs::path candidate;
        bool temp;
    };
    // Accepted are the bare .tmp name and .tmp. followed by a non-empty suffix, in the target's
    // own folder; another folder or file name is refused.
    for (const Case& c : std::vector<Case>{
             {"data/gameSave.json.tmp", true},
             {"data/gameSave.json.tmp.a1B2c3", true},
             {"data/gameSave.json", false},
             {"data/gameSave.json.tmp.", false},
             {"data/gameSave.json.tmpx", false},
             {"data/other.json.tmp.a1B2c3", false},
             {"elsewhere/gameSave.json.tmp.a1B2c3", false},
         })
        EXPECT_EQ(IsAtomicTempOf(target, c.candidate), c.temp) << c.candidate;
}

}  // namespace
}  // namespace engine
