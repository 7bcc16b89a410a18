/*
 * Feeds key and gamepad events to a HUD canvas and counts how often its two openers run. An event
 * goes into the null platform, the next frame delivers it, and the HUD passes it on to the
 * settings button or the board viewer. ButtonInitialize comes first in the settings test, as it
 * finds the button.
 */
#include "presentation/hud/fixed_canvas_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/input_event.h"
#include "engine/platform/null/null_platform.h"
#include "engine/ui/button.h"
#include "engine/util/log.h"

namespace {

class FixedCanvasManagerTest : public ::testing::Test {
  protected:
    // Runs one frame per event, so its effect is visible when the call returns.
    void Send(const engine::PlatformEvent& event) {
        platform.PushEvent(event);
        runtime.RunFrame();
    }
    static engine::PlatformEvent Pad(engine::GamepadButton button) {
        engine::PlatformEvent event;
        event.type = engine::PlatformEvent::Type::GamepadButtonDown;
        event.button = button;
        return event;
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::GameObject& canvas = runtime.CreateGameObject("HUDCanvas");
    engine::ui::Button& settings =
        runtime.CreateGameObject("SettingsButton", &canvas).AddComponent<engine::ui::Button>();
    // Added last, when the canvas already has its button as a child.
    FixedCanvasManager& hud = canvas.AddComponent<FixedCanvasManager>();
};

TEST_F(FixedCanvasManagerTest, EscapeAndStartPressTheSettingsButton) {
    int opened = 0;
    hud.settingsOpener = [&] { ++opened; };
    hud.ButtonInitialize();
    // The test never assigns the button; ButtonInitialize found the child itself.
    EXPECT_EQ(hud.settingsButton.get(), &settings);

    Send(engine::PlatformEvent::MakeKey(engine::Key::Escape, true));
    EXPECT_EQ(opened, 1);
    engine::PlatformEvent repeat = engine::PlatformEvent::MakeKey(engine::Key::Escape, true);
    // A held key sends repeats, which must not open the settings again.
    repeat.repeat = true;
    Send(repeat);
    EXPECT_EQ(opened, 1);
    Send(Pad(engine::GamepadButton::Start));
    EXPECT_EQ(opened, 2);
    settings.onClick.Invoke();
    EXPECT_EQ(opened, 3);
}

TEST_F(FixedCanvasManagerTest, ABoardViewerNeedsPlayerZeroAndANullPlayerIsAnError) {
    int viewed = 0;
    hud.blessInventoryOpener = [&] { ++viewed; };
    // No player is bound yet, so neither Tab nor Back may reach the opener.
    Send(engine::PlatformEvent::MakeKey(engine::Key::Tab, true));
    Send(Pad(engine::GamepadButton::Back));
    EXPECT_EQ(viewed, 0);

    hud.Initialize(nullptr);
    EXPECT_TRUE(log.ContainsSubstring("FixedCanvasManager.Initialize: player null"));
    EXPECT_EQ(hud.boundPlayer(), nullptr);
}

}  // namespace
