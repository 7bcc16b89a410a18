#include "presentation/camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/random.h"

namespace {

// A shake stays within its fading bound, is offered to the combat layer, and leaves the
// camera exactly where it was.
TEST(CameraControllerTest, AShakeFadesWithinItsMagnitudeAndEndsWhereItStarted) {
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    engine::Xorshift128 bits(5);
    engine::ScopedRandomSource random(bits);
    auto& object = runtime.CreateGameObject("Main Camera");
    object.transform().SetPosition({3, 4, -10});
    auto& camera = object.AddComponent<CameraController>();
    runtime.RunFrame();
    ASSERT_EQ(Neighbour<ICameraShake>(), &camera);

    Neighbour<ICameraShake>()->ShakeCamera(0.5f, 0.2f);
    float largest = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        runtime.RunFrame();
        engine::Vec3 offset = object.transform().position() - engine::Vec3(3, 4, -10);
        float elapsed = float(frame) / 64.0f;
        float bound = elapsed < 0.5f ? 0.2f * (1 - elapsed / 0.5f) + 1e-5f : 0.0f;
        EXPECT_LE(std::abs(offset.x), bound) << "frame " << frame;
        EXPECT_LE(std::abs(offset.y), bound) << "frame " << frame;
        EXPECT_EQ(offset.z, 0);
        largest = std::max(largest, std::abs(offset.x));
    }
    EXPECT_GT(largest, 0.02f) << "it did shake";
    EXPECT_FALSE(camera.shaking());
    EXPECT_EQ(object.transform().position(), engine::Vec3(3, 4, -10));
}

}  // namespace
