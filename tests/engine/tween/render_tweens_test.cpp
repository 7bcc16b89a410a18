/*
 * Runs colour, alpha and camera size tweens on real components through the shared fixture. It
 * checks the value half way, the exact value at the end, and that the component itself is the
 * tween's target, both for KillAllOf and for ending the tween when the component is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween_test {
namespace {

TEST_F(TweenTest, FadeMovesOnlyAlphaAndColourAndZoomEndExactly) {
    auto& sprite = object.AddComponent<SpriteRenderer>("hero");
    sprite.SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& camera = runtime.CreateGameObject("camera").AddComponent<Camera>();
    camera.SetOrthographicSize(5);

    tween::FadeTo(sprite, 0, 0.25f).SetEase(Ease::Linear);
    tween::OrthoSizeTo(camera, 4.5f, 0.25f).SetEase(Ease::OutQuart);
    // 8 frames of 1/64 s are 0.125 s, half of the tween, so alpha is half way from 1 to 0.
    Frames(8);
    EXPECT_FLOAT_EQ(sprite.color().a, 0.5f);
    EXPECT_FLOAT_EQ(sprite.color().r, 0.2f);
    Frames(8);
    EXPECT_EQ(sprite.color(), Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(camera.orthographicSize(), 4.5f);

    tween::ColorTo(sprite, Color::Red(), 0.25f);
    // The count is 1 because the finished fade no longer matches and the camera tween has another
    // target.
    EXPECT_EQ(tween::KillAllOf(&sprite), 1) << "render tweens target their component";
    tween::ColorTo(sprite, Color::Red(), 0.25f);
    Frames(16);
    EXPECT_EQ(sprite.color(), Color::Red());
}

TEST_F(TweenTest, RenderTweenOfADestroyedComponentStopsSilently) {
    auto& sprite = object.AddComponent<SpriteRenderer>("hero");
    bool called = false;
    TweenHandle fade = tween::FadeTo(sprite, 0, 1).OnKill([&] { called = true; });
    Frames(2);
    Destroy(&sprite);
    Frames(3);
    EXPECT_FALSE(fade.IsActive());
    // Destroying the target skips even OnKill, so a callback can't run against a dead component.
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine::tween_test
