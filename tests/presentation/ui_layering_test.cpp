/*
 * Renders one frame on the null platform and reads the recorded draw commands to compare when
 * three things were painted. The pad is created first, then the interface image, then the sprite,
 * which is the reverse of the expected drawing order, so creation order alone cannot make the test
 * pass. Each source has its own colour, and that colour identifies its commands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_looks.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/on_screen_pad.h"

namespace {

// The screen is built in three passes: the world, then the interface, then the on-screen
// pad over both, whatever order their objects were made in.
TEST(UiLayeringTest, TheInterfaceDrawsOverTheWorldAndUnderTheOnScreenPad) {
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    runtime.CreateGameObject("pad").AddComponent<OnScreenPad>();

    engine::GameObject& hud = runtime.CreateGameObject("hud");
    auto& rect = hud.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    const engine::Color uiColor{0.25f, 0.5f, 0.75f, 1};
    hud.AddComponent<engine::ui::Image>(uiColor);

    runtime.CreateGameObject("camera").AddComponent<engine::Camera>();
    engine::SpriteLooks looks;
    looks.Set("Box", engine::SpriteLook{});
    runtime.Service<engine::SpriteDrawSystem>().SetLooks(std::move(looks));
    const engine::Color worldColor{0.75f, 0.5f, 0.25f, 1};
    runtime.CreateGameObject("sprite").AddComponent<engine::SpriteRenderer>("Box").SetColor(
        worldColor);

    runtime.RunFrame();
    const auto& commands = platform.Recording()->Commands();
    // Gives the index of the first filled rectangle of a colour, or the number of commands when
    // there is none.
    auto first = [&](engine::Color color) {
        auto it = std::find_if(commands.begin(), commands.end(), [&](const engine::DrawCommand& c) {
            return c.kind == engine::DrawCommand::Kind::FillRect && c.color == color;
        });
        return it - commands.begin();
    };
    auto world = first(worldColor);
    auto ui = first(uiColor);
    auto pad = first(OnScreenPad::kRestColor);
    const auto end = commands.end() - commands.begin();
    // A colour that was not drawn has the index end, which would still pass as "later" in the
    // comparisons below, so these asserts have to come first.
    ASSERT_LT(world, end);
    ASSERT_LT(ui, end);
    ASSERT_LT(pad, end);
    EXPECT_LT(world, ui);
    EXPECT_LT(ui, pad);
}

}  // namespace
