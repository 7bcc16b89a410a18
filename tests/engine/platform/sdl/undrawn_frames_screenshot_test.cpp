// A run that draws no frames but the one it photographs ends on the same picture as a run
// that drew every frame: drawing keeps no state of its own from one frame to the next.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/platform/sdl/sdl_offscreen_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_looks.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// Walks right a quarter of a unit and turns a little every frame, so each frame's picture
// differs from the one before.
class Walker : public Component {
  protected:
    void Update() override {
        Transform& t = transform();
        t.SetPosition(t.position() + Vec3{0.25f, 0, 0});
        t.SetLocalRotation(t.localRotation() + 7);
    }
};

// The PNG of frame `shotFrame`, with every frame drawn or only that one.
std::string Screenshot(int shotFrame, bool drawEveryFrame) {
    NullPlatform platform(NullPlatform::Options{}, MakeOffscreenRenderer(320, 180));
    Runtime runtime(platform);
    runtime.SetDrawFrames(drawEveryFrame);
    runtime.CreateGameObject("Camera").AddComponent<Camera>();
    SpriteLooks looks;
    looks.Set("Box", SpriteLook{});
    runtime.Service<SpriteDrawSystem>().SetLooks(std::move(looks));
    GameObject& walker = runtime.CreateGameObject("walker");
    walker.transform().SetPosition({-3, 0, 0});
    walker.AddComponent<SpriteRenderer>("Box");
    walker.AddComponent<Walker>();
    runtime.CreateGameObject("still").AddComponent<SpriteRenderer>("Box");

    runtime.Run({.maxFrames = shotFrame - 1});
    testing::TempFolder temp;
    runtime.RequestScreenshot(temp / "shot.png");
    runtime.RunFrame();
    EXPECT_TRUE(runtime.lastScreenshotOk());
    EXPECT_EQ(platform.PresentedFrames(), drawEveryFrame ? shotFrame : 1);
    return testing::ReadFileBytes(temp / "shot.png");
}

TEST(UndrawnFramesScreenshotTest, TheScreenshotShowsTheLastFrameAsIfEveryFrameHadBeenDrawn) {
    const std::string drawnThroughout = Screenshot(12, true);
    ASSERT_FALSE(drawnThroughout.empty());
    EXPECT_EQ(Screenshot(12, false), drawnThroughout);
    // And it is that frame, not an earlier one.
    EXPECT_NE(Screenshot(11, true), drawnThroughout);
}

}  // namespace
}  // namespace engine
