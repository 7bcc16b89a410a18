#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// A Draw hook that leaves the frame's number on screen as a rectangle's x.
class FrameDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime.AddFrameHook(FramePhase::Draw, [this] {
            ++drawHookRuns;
            platform.GetRenderer().FillRect({float(Time::frameCount()), 0, 1, 1}, Color::White());
        });
    }
    const std::vector<DrawCommand>& Commands() { return platform.Recording()->Commands(); }

    NullPlatform platform;
    Runtime runtime{platform};
    int drawHookRuns = 0;
};

TEST_F(FrameDrawingTest, FramesAreDrawnByDefault) {
    runtime.Run({.maxFrames = 3});
    EXPECT_EQ(drawHookRuns, 3);
    EXPECT_EQ(platform.PresentedFrames(), 3);
    ASSERT_EQ(Commands().size(), 2u);  // the clear, then the rectangle of the last frame
}

TEST_F(FrameDrawingTest, WithDrawingOffOnlyTheScreenshotFrameIsDrawnAndItIsTheLastOne) {
    runtime.SetDrawFrames(false);
    runtime.Run({.maxFrames = 5});
    EXPECT_EQ(drawHookRuns, 0);
    EXPECT_EQ(platform.PresentedFrames(), 0);
    EXPECT_TRUE(Commands().empty());

    testing::TempFolder temp;
    runtime.RequestScreenshot(temp / "last.png");  // the recording renderer writes no pixels
    runtime.RunFrame();
    EXPECT_EQ(drawHookRuns, 1);
    EXPECT_EQ(platform.PresentedFrames(), 1);
    ASSERT_EQ(Commands().size(), 2u);
    EXPECT_EQ(Commands()[0].kind, DrawCommand::Kind::Clear);
    EXPECT_EQ(Commands()[1].rect.x, float(Time::frameCount()));

    // The request is spent: later frames are not drawn again.
    runtime.Run({.maxFrames = 2});
    EXPECT_EQ(drawHookRuns, 1);
    EXPECT_EQ(platform.PresentedFrames(), 1);
}

}  // namespace
}  // namespace engine
