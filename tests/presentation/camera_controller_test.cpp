/*
 * Runs a camera controller through real frames on a null platform and checks where the camera ends
 * up: on the 1/32 grid while following, inside a shrinking bound while shaking, and back on the
 * unshaken path afterwards. The fixture builds the camera and, for tests that follow, a game
 * manager with one registered player. The player must be registered before FallowStart, since that
 * call picks the target; RunFrame then advances follow and shake together. Further tests cover the
 * grid taken from the camera component and the lens size, which a zoom changes without moving its
 * resting value.
 */
#include "presentation/camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/camera.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace {

// Carries no data; it gives the player object a component to hand to AddPlayer.
struct PlayerBody : engine::Component {};

class CameraControllerTest : public ::testing::Test {
  protected:
    // A main camera with the art's 32 pixels per unit at (0, 0, -10).
    CameraController& MakeCamera() {
        engine::GameObject& object = runtime.CreateGameObject("Main Camera");
        object.transform().SetPosition({0, 0, -10});
        object.AddComponent<engine::Camera>().SetMain(true);
        // The controller goes on after the camera because it looks for one as soon as it is added:
        // without it, two warnings are logged and the grid stays at 32.
        return object.AddComponent<CameraController>();
    }
    // Player 0 as the game flow registers it: only its object is read here.
    engine::GameObject& MakePlayer(engine::Vec3 at) {
        GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
        engine::GameObject& body = runtime.CreateGameObject("Player");
        body.transform().SetPosition(at);
        auto& life = body.AddComponent<PlayerBody>();
        game.AddPlayer(*reinterpret_cast<Player*>(&life), life);
        return body;
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    // A fixed seed makes the shake's random offsets repeat from run to run, so the lower bounds on
    // their size cannot fail by chance. It is declared before the scoped source, which is built
    // from it.
    engine::Xorshift128 bits{5};
    engine::ScopedRandomSource random{bits};
};

TEST(CameraSnapTest, PositionsSnapToTheArtPixelGridWithHalvesToEven) {
    struct Case {
        float pixels;  // the position in art pixels of 1/32 unit
        float snapped;
    };
    // Halves go to the even neighbour: 2.5 drops to 2 while 3.5 climbs to 4, so rounding halves up
    // would fail on 2.5 and 6.5. Dividing these values by 32 is exact in float, which keeps them
    // true halves and allows an exact comparison.
    for (Case c : {Case{5.5f, 6}, Case{6.5f, 6}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2},
                   Case{-3.5f, -4}, Case{7.25f, 7}, Case{7.75f, 8}, Case{0, 0}})
        EXPECT_EQ(CameraController::SnapToGrid(c.pixels / 32, 32), c.snapped / 32) << c.pixels;
}

TEST_F(CameraControllerTest, FollowingEasesOnTheSnappedGridAndAFullStepLandsOnTheTarget) {
    CameraController& camera = MakeCamera();
    MakePlayer({10, -4, 0});
    camera.FallowStart();
    ASSERT_TRUE(camera.target);

    // 10 per second at the fixed 1/64 s step covers 10/64 of the way per frame.
    runtime.RunFrame();
    engine::Vec3 at = camera.transform().position();
    // 10/64 of the way to x = 10 is 1.5625 units, exactly 50 pixels; for y = -4 it is -0.625,
    // exactly -20 pixels.
    EXPECT_EQ(at.x, CameraController::SnapToGrid(10 * 10.0f / 64, 32));
    EXPECT_EQ(at.y, CameraController::SnapToGrid(-4 * 10.0f / 64, 32));
    EXPECT_EQ(at.z, -10) << "the follow leaves z alone";

    camera.smoothSpeed = 64;  // a whole frame's step or more jumps onto the target
    runtime.RunFrame();
    EXPECT_EQ(camera.transform().position(), engine::Vec3(10, -4, -10));
}

// The shake is added after snapping, to the unshaken position: whatever it did, the camera
// ends exactly where the follow alone would have put it.
TEST_F(CameraControllerTest, AShakeIsFullFromItsFirstFrameFadesAndLeavesNoDrift) {
    CameraController& camera = MakeCamera();
    engine::GameObject& player = MakePlayer({3.3f, 1.7f, 0});
    camera.FallowStart();
    runtime.RunFrame();
    // The shake is requested through the interface lookup, so that lookup has to yield this
    // controller first.
    ASSERT_EQ(Neighbour<ICameraShake>(), &camera);

    Neighbour<ICameraShake>()->ShakeCamera(0.5f, 0.2f);
    EXPECT_TRUE(camera.shaking());
    // Takes the larger axis, because either one alone may be drawn close to zero.
    float first = std::max(std::abs(camera.shakeOffset().x), std::abs(camera.shakeOffset().y));
    EXPECT_GT(first, 0.1f) << "drawn at full strength at once";
    EXPECT_LE(first, 0.2f);
    // The 0.5 s shake ends at frame 32, and 40 frames run past it. The bound falls linearly, from
    // 0.2 to 0.1 at frame 16; from frame 32 on the offset must be exactly zero. The 1e-6 only
    // absorbs float rounding.
    for (int frame = 1; frame <= 40; ++frame) {
        runtime.RunFrame();
        engine::Vec3 offset = camera.shakeOffset();
        float elapsed = float(frame) / 64;
        float bound = elapsed < 0.5f ? 0.2f * (1 - elapsed / 0.5f) + 1e-6f : 0.0f;
        EXPECT_LE(std::abs(offset.x), bound) << "frame " << frame;
        EXPECT_LE(std::abs(offset.y), bound) << "frame " << frame;
        EXPECT_EQ(offset.z, 0);
        EXPECT_EQ(camera.transform().position().z, -10);
    }
    EXPECT_FALSE(camera.shaking());
    // One full step puts the follow on its target, so any shake left in the stored position would
    // show. 3.3 snaps to 106/32 and 1.7 to 54/32.
    camera.smoothSpeed = 64;
    runtime.RunFrame();
    EXPECT_EQ(camera.transform().position(),
              engine::Vec3(CameraController::SnapToGrid(3.3f, 32),
                           CameraController::SnapToGrid(1.7f, 32), -10));
    (void)player;
}

TEST_F(CameraControllerTest, ASecondShakeRestartsAtFullStrengthAndShakesWithoutAPlayer) {
    CameraController& camera = MakeCamera();
    runtime.RunFrame();
    camera.ShakeCamera(0.25f, 0.1f);
    // 12 frames are 0.1875 s of the 0.25 s shake, leaving it a strength of at most 0.025. An
    // offset above 0.05 after the next call can therefore only come from the second shake.
    for (int i = 0; i < 12; ++i)
        runtime.RunFrame();
    camera.ShakeCamera(0.5f, 0.3f);
    runtime.RunFrame();
    // 1/64 s into a 0.5 s shake of 0.3: strength just under 0.3, far above the first's tail.
    engine::Vec3 at = camera.transform().position();
    // With no player the unshaken position stays at the origin, so x and y are the shake offset
    // itself.
    EXPECT_GT(std::max(std::abs(at.x), std::abs(at.y)), 0.05f);
    for (int i = 0; i < 40; ++i)
        runtime.RunFrame();
    EXPECT_FALSE(camera.shaking());
    EXPECT_EQ(camera.transform().position(), engine::Vec3(0, 0, -10)) << "no player, no drift";
}

TEST_F(CameraControllerTest, FollowStartWithoutAPlayerLogsAndKeepsTheTarget) {
    CameraController& camera = MakeCamera();
    // The manager exists but holds no player, so the lookup fails on the player and not on the
    // manager.
    runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    engine::GameObject& earlier = runtime.CreateGameObject("Earlier");
    // Set beforehand to show that a failed lookup leaves the old target in place instead of
    // clearing it.
    camera.target = &earlier;
    camera.FallowStart();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "따라갈 플레이어를 찾지 못했습니다! GameManager에 플레이어가 "
                             "등록되었는지 확인하세요."));
    EXPECT_EQ(camera.target.get(), &earlier);
}

TEST_F(CameraControllerTest, WithoutTheCameraComponentTheGridIs32AndTheWarningComesTwice) {
    engine::GameObject& object = runtime.CreateGameObject("Main Camera");
    CameraController& camera = object.AddComponent<CameraController>();
    EXPECT_EQ(camera.pixelsPerUnit, 32);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);

    object.AddComponent<engine::Camera>().SetPixelsPerUnit(16);
    // Reads the grid again, now that the object has a camera to take it from.
    camera.UpdatePixelsPerUnit();
    EXPECT_EQ(camera.pixelsPerUnit, 16) << "the camera's art grid once it has one";
}

}  // namespace

namespace {

TEST_F(CameraControllerTest, TheRestingLensIsTheSizeAtWakeWhateverZoomsCome) {
    CameraController& controller = MakeCamera();
    auto* camera = controller.GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(controller.restingLens(), engine::Camera::kDefaultOrthographicSize);
    controller.ZoomLens(controller.restingLens() * 0.85f, 0.3f);
    // 64 frames are one second, well past the 0.3 given to ZoomLens, so the size compared is the
    // final one.
    for (int i = 0; i < 64; ++i)
        runtime.RunFrame();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), engine::Camera::kDefaultOrthographicSize * 0.85f);
    EXPECT_FLOAT_EQ(controller.currentLens(), camera->orthographicSize());
    EXPECT_FLOAT_EQ(controller.restingLens(), engine::Camera::kDefaultOrthographicSize);
}

}  // namespace
