/*
 * Checks how a camera turns world units into screen pixels and back, and which camera counts as
 * the main one. The tests start from the fixture's camera at 72 pixels per unit, change its
 * settings and read the result through WorldToScreen, ScreenToWorld, WorldBounds or ViewFor. The
 * last test also runs a whole frame, which ties the chosen camera to what is drawn.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/render/render_test_support.h"

namespace engine {
namespace {

using CameraTest = testing::RenderTest;

constexpr Int2 kScreen{1280, 720};

TEST_F(CameraTest, TheViewIsTwiceTheOrthographicSizeTallWithTheCameraAtTheCentre) {
    EXPECT_EQ(camera().WorldToScreen({0, 0, 0}, kScreen), Vec2(640, 360));
    EXPECT_EQ(camera().WorldToScreen({1, 1, 0}, kScreen), Vec2(712, 288));  // y grows up
    EXPECT_EQ(camera().WorldToScreen({0, 0, 0}), Vec2(640, 360));           // the runtime's screen

    // The scale is the screen height over twice the size: 720 / (2 * 10) = 36 pixels per unit, so
    // one unit right of the camera lands at 640 + 36 = 676.
    camera().SetOrthographicSize(10);
    camera().transform().SetPosition({3, -2, -10});
    EXPECT_EQ(camera().WorldToScreen({3, -2, 0}, kScreen), Vec2(640, 360));
    EXPECT_EQ(camera().WorldToScreen({4, -2, 0}, kScreen), Vec2(676, 360));
    EXPECT_EQ(camera().WorldToScreen({4, -2, 5}, kScreen), Vec2(676, 360));
    // Back on the map plane, not at the camera's depth.
    EXPECT_EQ(camera().ScreenToWorld({640, 360}, kScreen), Vec3(3, -2, 0));
    Rect bounds = camera().WorldBounds(kScreen);
    EXPECT_FLOAT_EQ(bounds.h, 20);
    EXPECT_FLOAT_EQ(bounds.w, 20 * 1280.0f / 720);
    // The rect starts at its lowest world y: camera y -2 minus the half height of 10.
    EXPECT_FLOAT_EQ(bounds.y, -12);
    EXPECT_FLOAT_EQ(bounds.x + bounds.w / 2, 3);
}

TEST_F(CameraTest, SnappingRoundsToWholePixelsAndScreenToWorldRoundTrips) {
    // 0.3 units is 21.6 px: the camera itself lands on a whole pixel.
    camera().transform().SetPosition({0.3f, 0, 0});
    EXPECT_EQ(camera().WorldToScreen({0.3f, 0, 0}, kScreen), Vec2(640, 360));
    // The camera's 21.6 px rounds to 22 and the point's 0.72 px to 1, so x is 640 - 22 + 1 = 619
    // and y is 360 - 1.
    EXPECT_EQ(camera().WorldToScreen({0.01f, 0.01f, 0}, kScreen), Vec2(619, 359));

    for (Vec2 pixel : {Vec2{0, 0}, Vec2{1, 719}, Vec2{640, 360}, Vec2{1279, 3}, Vec2{-50, 900}}) {
        Vec3 world = camera().ScreenToWorld(pixel, kScreen);
        EXPECT_EQ(camera().WorldToScreen(world, kScreen), pixel);
    }
    for (Vec3 world : {Vec3{0.01f, 0.02f, 0}, Vec3{-4.37f, 2.5f, 0}, Vec3{8.8f, -4.9f, 0}}) {
        Vec3 back = camera().ScreenToWorld(camera().WorldToScreen(world, kScreen), kScreen);
        // Snapping moves a point by at most half a pixel, which is 0.5 / 72 of a unit.
        EXPECT_NEAR(back.x, world.x, 0.5f / 72);
        EXPECT_NEAR(back.y, world.y, 0.5f / 72);
    }

    camera().SetPixelSnapping(false);
    Vec2 exact = camera().WorldToScreen({0.01f, 0.01f, 0}, kScreen);
    EXPECT_NEAR(exact.x, 640 - 21.6f + 0.72f, 1e-3f);
    Vec3 back = camera().ScreenToWorld(exact, kScreen);
    EXPECT_NEAR(back.x, 0.01f, 1e-5f);
    EXPECT_NEAR(back.y, 0.01f, 1e-5f);
}

TEST_F(CameraTest, PixelsPerUnitSetsTheArtPixelNotTheScale) {
    // 720 / (2 * 5.625) = 64 pixels per unit, which is 2 screen pixels for each of 32 art pixels.
    camera().SetOrthographicSize(camera().PixelPerfectOrthographicSize(720, 2));
    EXPECT_FLOAT_EQ(camera().orthographicSize(), 5.625f);
    CameraView view = camera().ViewFor(kScreen);
    EXPECT_FLOAT_EQ(view.unitPixels, 64);
    EXPECT_FLOAT_EQ(view.artPixel, 2);

    // Halving the art pixels per unit doubles the art pixel, 64 / 16 = 4, while the scale still
    // follows the size alone.
    camera().SetPixelsPerUnit(16);
    EXPECT_FLOAT_EQ(camera().ViewFor(kScreen).unitPixels, 64);
    EXPECT_FLOAT_EQ(camera().ViewFor(kScreen).artPixel, 4);

    camera().SetOrthographicSize(0);  // stays usable
    EXPECT_TRUE(std::isfinite(camera().ViewFor(kScreen).unitPixels));
}

TEST_F(CameraTest, MainIsTheFlaggedCameraElseTheFirstActiveOne) {
    EXPECT_EQ(Camera::main(), &camera());
    auto& second = runtime_.CreateGameObject("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera());
    second.SetMain(true);
    EXPECT_EQ(Camera::main(), &second);
    // An inactive object's flag does not count, so the choice falls back to the unflagged camera.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &camera());
    camera().SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &second);

    // The sprite pass draws with the main camera.
    second.transform().SetPosition({100, 0, 0});
    AddSprite(Color::Red(), {100, 0, 0});
    std::vector<DrawCommand> fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{604, 324, 72, 72}));
}

}  // namespace
}  // namespace engine
