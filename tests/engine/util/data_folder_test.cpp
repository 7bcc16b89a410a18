/*
 * Exercises a DataFolder rooted in a temporary folder: which relative paths it accepts, what its
 * reads and writes keep, and how it reports failures. The fixture gives each test a fresh root
 * that does not exist until something is written, so the tests can also see when nothing was
 * created. Results carry an error kind, and a missing file is told apart from other failures. The
 * last test covers the default location, which is worked out from environment variables that
 * ScopedEnv changes and puts back.
 */
#include "engine/util/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/failing_write.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::ReadFileBytes;
using engine::testing::TempFolder;
using engine::testing::WriteFileBytes;

class DataFolderTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running without its folder.
    void SetUp() override { ASSERT_TRUE(temp_.Made()); }

    // Declared before data_, whose initializer uses it; members are built in declaration order.
    TempFolder temp_;
    // Not created yet: the first write makes it.
    DataFolder data_{temp_ / "data"};
};

TEST_F(DataFolderTest, RefusesPathsThatCouldLeaveTheFolder) {
    // Besides absolute paths and ones that climb out, this lists paths that name the root itself:
    // "saves/..", "", "." and "./.".
    for (const char* bad : {"/etc/passwd", "..", "../outside.txt", "saves/../../outside.txt",
                            "saves/..", "", ".", "./.", "//x"}) {
        Result<fs::path> resolved = data_.Resolve(bad);
        ASSERT_FALSE(resolved.ok()) << bad;
        EXPECT_EQ(resolved.error().kind, ErrorKind::InvalidArgument) << bad;
        EXPECT_FALSE(data_.WriteAtomic(bad, "x").ok()) << bad;
        EXPECT_FALSE(data_.Delete(bad).ok()) << bad;
        EXPECT_FALSE(data_.ReadText(bad).ok()) << bad;
        // Exists has no error to return, so a refused path reads as absent.
        EXPECT_FALSE(data_.Exists(bad)) << bad;
    }
    // The bad path is the source in one call and the destination in the other; both ends are
    // covered.
    EXPECT_FALSE(data_.Move("../outside.txt", "in.txt").ok());
    EXPECT_FALSE(data_.Copy("in.txt", "/tmp/out.txt").ok());
    EXPECT_FALSE(fs::exists(temp_ / "outside.txt"));
    EXPECT_FALSE(fs::exists(temp_ / "data")) << "a refused write creates nothing";

    EXPECT_EQ(data_.Resolve("saves/slot1.json").value(), temp_ / "data" / "saves/slot1.json");
    EXPECT_TRUE(data_.Resolve("./prefs.json").ok());
    EXPECT_TRUE(data_.Resolve("a..b/c.json").ok()) << "only a whole \"..\" component escapes";
}

TEST_F(DataFolderTest, WritesCreateTheFolderAndReadsReturnTheExactBytes) {
    // The length is given because the text holds a zero byte, where a plain C string would end: 8
    // bytes up to the newline, the zero, then "tail" make 13.
    const std::string bytes = std::string("{\"a\":1}\n\0tail", 13);
    ASSERT_TRUE(data_.WriteAtomic("saves/slot1.json", bytes).ok());
    EXPECT_TRUE(data_.Exists("saves/slot1.json"));
    Result<std::string> read = data_.ReadText("saves/slot1.json");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), bytes);

    Result<std::string> missing = data_.ReadText("saves/slot2.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().IsNotFound());
    // A folder is there but cannot be read as text, so the error must not look like a missing
    // file.
    Result<std::string> folder = data_.ReadText("saves");
    ASSERT_FALSE(folder.ok());
    EXPECT_FALSE(folder.error().IsNotFound());
}

TEST_F(DataFolderTest, FailedReplaceLeavesTheOldFileByteIdentical) {
    ASSERT_TRUE(data_.WriteAtomic("meta.json", "old contents").ok());
    // The lambda returns true when the write fails, which becomes exit code 0. "new contents" is
    // 12 bytes and the limit is 4, so the write breaks off before the data is complete.
    int exit = engine::testing::RunWithFileSizeLimit(
        4, [&] { return !data_.WriteAtomic("meta.json", "new contents").ok(); });
    EXPECT_EQ(exit, 0) << "the write should fail";
    EXPECT_EQ(data_.ReadText("meta.json").value(), "old contents");

    // The same write goes through here, so the limit did not outlast the call above.
    ASSERT_TRUE(data_.WriteAtomic("meta.json", "new contents").ok());
    EXPECT_EQ(data_.ReadText("meta.json").value(), "new contents");
}

TEST_F(DataFolderTest, MovesCopiesAndDeletes) {
    ASSERT_TRUE(data_.WriteAtomic("a.json", "A").ok());
    ASSERT_TRUE(data_.WriteAtomic("b.json", "B").ok());

    // The backup folder does not exist yet; Move has to make it.
    ASSERT_TRUE(data_.Move("a.json", "backup/a.json").ok());
    EXPECT_FALSE(data_.Exists("a.json"));
    EXPECT_EQ(data_.ReadText("backup/a.json").value(), "A");
    ASSERT_TRUE(data_.Move("backup/a.json", "b.json").ok()) << "replaces an existing file";
    EXPECT_EQ(data_.ReadText("b.json").value(), "A");
    // a.json was moved away above, so the source is now missing.
    EXPECT_TRUE(data_.Move("a.json", "c.json").error().IsNotFound());

    ASSERT_TRUE(data_.Copy("b.json", "copies/b.json").ok());
    EXPECT_EQ(data_.ReadText("b.json").value(), "A");
    EXPECT_EQ(data_.ReadText("copies/b.json").value(), "A");
    // A folder is copied along with the file inside it.
    ASSERT_TRUE(data_.Copy("copies", "copies2").ok());
    EXPECT_EQ(data_.ReadText("copies2/b.json").value(), "A");
    EXPECT_TRUE(data_.Copy("nothing.json", "x.json").error().IsNotFound());

    ASSERT_TRUE(data_.Delete("copies").ok());
    EXPECT_FALSE(data_.Exists("copies/b.json"));
    EXPECT_TRUE(data_.Delete("copies").ok()) << "nothing left to delete is fine";
    ASSERT_TRUE(data_.CreateDirectories("x/y").ok());
    EXPECT_TRUE(fs::is_directory(temp_ / "data" / "x" / "y"));
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // A null value unsets the variable for the scope. The old value is copied into a string
    // because the pointer from getenv may not survive the setenv below.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Kept as a bare pointer, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataFolderPathTest, FollowsXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DefaultDataFolderPath(), fs::path("/srv/data/tessera"));
    }
    // The XDG rules treat an empty variable as unset and have relative paths ignored, so both fall
    // back to HOME.
    for (const char* ignored : {"", "relative/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DefaultDataFolderPath(), fs::path("/home/player/.local/share/tessera"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DefaultDataFolderPath(), fs::path("/home/player/.local/share/tessera"));
}

}  // namespace
}  // namespace engine
