#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

TEST(AppRunTest, HeadlessScreenshotWritesAPngWithoutADisplay) {
    engine::testing::TempFolder temp;
    AppOptions options;
    options.headless = true;
    options.frames = 10;
    options.dataDir = temp.Path();
    options.screenshot = temp / "out.png";
    ASSERT_EQ(RunApp(options), 0);

    std::ifstream png(temp / "out.png", std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(AppRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    engine::testing::TempFolder temp;
    AppOptions options;
    options.headless = true;
    options.frames = 2;
    options.dataDir = temp.Path();
    options.screenshot = temp / "missing-folder" / "out.png";
    EXPECT_EQ(RunApp(options), 1);
}

}  // namespace
}  // namespace tessera
