/*
 * Checks how font files are found: the order of the candidate paths, the pick of the first one
 * that is a regular file, and the lookup that reads TESSERA_FONT_DIR. Each test has its own
 * temporary folder, filled with stub files where it needs them.
 */
#include "engine/platform/sdl/font_locator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class FontLocatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessera-fonts-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the writable buffer of
        // the string.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void Touch(const fs::path& file) { std::ofstream(file) << "not really a font"; }

    fs::path dir_;
};

TEST_F(FontLocatorTest, OverrideFolderComesFirstAndSystemFoldersFollow) {
    const auto main = FontLocator::Candidates(FontLocator::Role::Main, dir_.c_str());
    ASSERT_GT(main.size(), 1u);
    EXPECT_EQ(main.front(), dir_ / "DejaVuSans.ttf");
    EXPECT_EQ(main[1], "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    const auto hangul = FontLocator::Candidates(FontLocator::Role::Hangul, "");
    ASSERT_FALSE(hangul.empty());
    EXPECT_EQ(hangul.front(), "/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
}

TEST_F(FontLocatorTest, FirstExistingSkipsMissingFilesAndFolders) {
    // A folder with a font's name shows that it is not enough for a path to exist.
    fs::create_directory(dir_ / "folder.ttf");
    Touch(dir_ / "second.ttf");
    Touch(dir_ / "third.ttf");
    const fs::path candidates[] = {dir_ / "missing.ttf", dir_ / "folder.ttf", dir_ / "second.ttf",
                                   dir_ / "third.ttf"};
    EXPECT_EQ(FontLocator::FirstExisting(candidates), dir_ / "second.ttf");
    // The first two candidates are the missing file and the folder, so nothing qualifies and the
    // result is an empty path.
    EXPECT_EQ(FontLocator::FirstExisting(std::span(candidates, 2)), fs::path());
}

TEST_F(FontLocatorTest, LocateHonoursTheEnvironmentOverride) {
    Touch(dir_ / "NanumBarunGothic.ttf");
    const char* previous = std::getenv("TESSERA_FONT_DIR");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("TESSERA_FONT_DIR", dir_.c_str(), 1);

    const FontLocator::Found found = FontLocator::Locate();
    EXPECT_EQ(found.hangul, dir_ / "NanumBarunGothic.ttf");
    EXPECT_NE(found.main.parent_path(), dir_) << "no DejaVuSans.ttf in the override folder";

    if (previous != nullptr) {
        setenv("TESSERA_FONT_DIR", saved.c_str(), 1);
    } else {
        unsetenv("TESSERA_FONT_DIR");
    }
}

}  // namespace
}  // namespace engine
