#include "engine/util/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

    TempFolder folder_;
    fs::path target_;
    // Binary bytes too, to show nothing is reinterpreted along the way.
    const std::string old_ = std::string("old \0\xff content\n", 15);
};

TEST_F(WriteFileAtomicTest, ReplacesTheTargetAndLeavesNoTemporaryFile) {
    const std::string next = std::string("new\0bytes", 9);
    Result<void> written = WriteFileAtomic(target_, next);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(ReadFileBytes(target_), next);
    EXPECT_FALSE(fs::exists(AtomicTempPath(target_)));
    EXPECT_EQ(AtomicTempPath(target_), folder_ / "save.json.tmp");
}

TEST_F(WriteFileAtomicTest, CreatesMissingParentFolders) {
    fs::path deep = folder_ / "a" / "b" / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(deep, "{}").ok());
    EXPECT_EQ(ReadFileBytes(deep), "{}");
}

TEST_F(WriteFileAtomicTest, TemporaryFileThatCannotBeCreatedLeavesTheOldFileIntact) {
    // Tests run as root, so permissions cannot make the write fail; a folder squatting
    // on the temporary name can.
    fs::create_directory(AtomicTempPath(target_));
    Result<void> written = WriteFileAtomic(target_, "replacement");
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().message.find("save.json.tmp"), std::string::npos)
        << written.error().message;
    EXPECT_EQ(ReadFileBytes(target_), old_);
    EXPECT_TRUE(fs::is_directory(AtomicTempPath(target_))) << "not ours to remove";
}

TEST_F(WriteFileAtomicTest, FailedRenameRemovesTheTemporaryFile) {
    fs::path busy = folder_ / "busy";
    fs::create_directory(busy);
    WriteFileBytes(busy / "inside", old_);
    Result<void> written = WriteFileAtomic(busy, "replacement");
    ASSERT_FALSE(written.ok());
    EXPECT_FALSE(fs::exists(AtomicTempPath(busy)));
    EXPECT_EQ(ReadFileBytes(busy / "inside"), old_);
}

}  // namespace
}  // namespace engine
