/*
 * Tests a small store of named ints, floats and strings that is saved as one JSON file. Values
 * live in memory after Load; setters mark the store dirty when something really changes, and Save
 * writes only in that state. Damaged files are moved aside instead of being lost, and unusable
 * values are dropped with a warning. The fixture points at a file in a folder that does not exist
 * yet, so saving also has to create that folder.
 */
#include "engine/util/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/util/log.h"
#include "tests/support/failing_write.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::ReadFileBytes;
using engine::testing::TempFolder;
using engine::testing::WriteFileBytes;

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(temp_.Made()); }

    TempFolder temp_;
    // Built from temp_, so it must stay declared after it.
    fs::path file_ = temp_ / "data" / "prefs.json";
};

TEST_F(PreferencesTest, ValuesOfEveryKindSurviveSaveAndLoad) {
    Preferences prefs(file_);
    // There is no file yet; loading then just leaves the store empty.
    prefs.Load();
    prefs.SetInt("musicVolume", -7);
    prefs.SetFloat("sfxVolume", 0.1f);
    prefs.SetFloat("wholeFloat", 3.0f);
    prefs.SetString("language", "ko");
    ASSERT_TRUE(prefs.Save());

    const std::string text = ReadFileBytes(file_);
    EXPECT_NE(text.find("\"musicVolume\": -7"), std::string::npos) << text;
    EXPECT_NE(text.find("\"sfxVolume\": 0.1"), std::string::npos) << text;
    // The ".0" is what lets the reload tell this float from an int. Without it the value would
    // come back as the other kind, and GetFloat would return its default.
    EXPECT_NE(text.find("\"wholeFloat\": 3.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"language\": \"ko\""), std::string::npos) << text;

    Preferences reloaded(file_);
    reloaded.Load();
    EXPECT_EQ(reloaded.GetInt("musicVolume"), -7);
    EXPECT_EQ(reloaded.GetFloat("sfxVolume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("wholeFloat"), 3.0f) << "a whole float stays a float";
    EXPECT_EQ(reloaded.GetString("language"), "ko");
    // Loading fills in values but does not count as a change.
    EXPECT_FALSE(reloaded.Dirty());
}

TEST_F(PreferencesTest, EachKeyHoldsOneKindAndOtherKindsGetTheDefault) {
    Preferences prefs(file_);
    prefs.SetInt("volume", 5);
    // The stored 5 is an int and is not converted, so the caller's default comes back.
    EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("volume", "none"), "none");
    EXPECT_EQ(prefs.GetInt("volume", 1), 5);

    // Setting another kind replaces the old value, so the int is gone afterwards.
    prefs.SetString("volume", "loud");
    EXPECT_EQ(prefs.GetInt("volume", 1), 1);
    EXPECT_EQ(prefs.GetString("volume"), "loud");

    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetFloat("absent"), 0.0f);
    EXPECT_EQ(prefs.GetString("absent"), "");
    EXPECT_TRUE(prefs.HasKey("volume"));
    prefs.DeleteKey("volume");
    EXPECT_FALSE(prefs.HasKey("volume"));
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideWithAWarning) {
    // The text is written directly here, before any Save could have made the folder.
    fs::create_directories(file_.parent_path());
    // Begins with a readable entry, yet none of it may be loaded, because the text as a whole does
    // not parse.
    const std::string garbage = "{\"musicVolume\": 3, oops";
    WriteFileBytes(file_, garbage);

    LogCapture log(LogCapture::Silent);
    Preferences prefs(file_);
    prefs.Load();
    EXPECT_FALSE(prefs.HasKey("musicVolume"));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsSubstring(file_.string()));
    EXPECT_TRUE(log.ContainsSubstring("prefs.json.corrupt"));
    // Moved rather than copied, which leaves the original name free for the next save.
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(ReadFileBytes(file_.string() + ".corrupt"), garbage);

    // A second bad file does not overwrite the first one kept aside.
    WriteFileBytes(file_, "[]");
    prefs.Load();
    // "[]" is valid JSON but not an object, so it counts as corrupt as well and gets the next free
    // name, ".corrupt.2".
    EXPECT_EQ(ReadFileBytes(file_.string() + ".corrupt"), garbage);
    EXPECT_EQ(ReadFileBytes(file_.string() + ".corrupt.2"), "[]");
}

TEST_F(PreferencesTest, ValuesOfUnsupportedKindsAreDroppedByName) {
    fs::create_directories(file_.parent_path());
    // 3000000000 is above the int maximum of 2147483647, so it is dropped like the boolean and the
    // array.
    WriteFileBytes(file_, R"({"ok": 1, "muted": true, "tooBig": 3000000000, "list": [1]})");
    LogCapture log(LogCapture::Silent);
    Preferences prefs(file_);
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("ok"), 1);
    EXPECT_FALSE(prefs.HasKey("muted"));
    EXPECT_FALSE(prefs.HasKey("tooBig"));
    // One warning for each of the three dropped values; the good entry beside them still loads.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.ContainsSubstring("\"muted\""));
    EXPECT_TRUE(log.ContainsSubstring("\"tooBig\""));
    EXPECT_TRUE(log.ContainsSubstring("\"list\""));
}

TEST_F(PreferencesTest, SaveWritesOnlyWhenSomethingChanged) {
    Preferences prefs(file_);
    prefs.Load();
    // Saving with nothing to write succeeds and leaves no file behind.
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(fs::exists(file_)) << "nothing to save after loading no file";

    prefs.SetInt("runs", 1);
    ASSERT_TRUE(prefs.Save());
    // Overwritten behind the store's back: an unchanged store must not rewrite it.
    WriteFileBytes(file_, R"({"runs": 99})");
    // The value is already 1 and the key below does not exist, so neither call makes the store
    // dirty.
    prefs.SetInt("runs", 1);
    prefs.DeleteKey("absent");
    EXPECT_FALSE(prefs.Dirty());
    ASSERT_TRUE(prefs.Save());
    // The foreign 99 is still there, which proves that Save did not touch the file.
    EXPECT_EQ(ReadFileBytes(file_), R"({"runs": 99})");

    prefs.SetInt("runs", 2);
    EXPECT_TRUE(prefs.Dirty());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.Dirty());
    Preferences reloaded(file_);
    reloaded.Load();
    EXPECT_EQ(reloaded.GetInt("runs"), 2);
}

TEST_F(PreferencesTest, FailedSaveWarnsAndKeepsTheChangesPending) {
    fs::create_directories(file_.parent_path());
    // Created before the child starts, so the warning can be counted there from a count of zero.
    LogCapture log(LogCapture::Silent);
    Preferences prefs(file_);
    prefs.SetString("name", "x");
    // The child's files cannot grow, as on a full disk.
    int exit = engine::testing::RunWithFileSizeLimit(1, [&] {
        // These conditions are evaluated in the child, which reports them through its exit code:
        // the save fails, the store stays dirty, and one warning names the file.
        return !prefs.Save() && prefs.Dirty() && log.Count(LogLevel::Warning) == 1u &&
               log.ContainsSubstring(file_.string());
    });
    EXPECT_EQ(exit, 0);
    // The failed save must not leave a partial file under the real name.
    EXPECT_FALSE(fs::exists(file_));

    // The child worked on its own copy of the store. The parent's still has its change pending,
    // and without the limit it is written.
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.Dirty());
}

}  // namespace
}  // namespace engine
