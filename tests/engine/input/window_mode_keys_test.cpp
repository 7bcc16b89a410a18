/*
 * Sends key and focus events through a headless runtime and checks that the platform's full-screen
 * state and the stored preference change together. Application is global state, so the fixture
 * points it at a temporary folder and resets it afterwards. One test walks through switches by
 * key; the other applies a saved mode directly.
 */
#include "engine/input/window_mode_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/platform/input_event.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/preferences.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// The keys over a windowless platform in a temporary data folder, one event per frame.
class WindowModeKeysTest : public ::testing::Test {
  protected:
    WindowModeKeysTest() { Application::Configure(temp.Path()); }
    // The body runs before the members are destroyed, so the folder still exists during the reset.
    ~WindowModeKeysTest() override { Application::Reset(); }
    // A frame after each event means that a modifier is already processed when the next key
    // arrives.
    void Press(std::vector<PlatformEvent> events) {
        for (const PlatformEvent& e : events) {
            platform.PushEvent(e);
            runtime.RunFrame();
        }
    }
    static PlatformEvent KeyEvent(engine::Key key, bool down, bool repeat = false) {
        PlatformEvent e = PlatformEvent::MakeKey(key, down);
        e.repeat = repeat;
        return e;
    }

    testing::TempFolder temp;
    NullPlatform platform;
    Runtime runtime{platform};
    WindowModeKeys& keys = runtime.Service<WindowModeKeys>();
};

TEST_F(WindowModeKeysTest, F11AndAltEnterSwitchFullScreenAndThePreferenceKeepsIt) {
    struct Case {
        const char* name;
        std::vector<PlatformEvent> events;
        // The state expected after the last event of the row, not whether the row switches.
        bool fullscreen;
    };
    // The rows run in order on one fixture and build on each other, so moving one changes what the
    // next starts from. The right Alt row, for example, leaves Alt held; the focus row then
    // depends on that, because an Alt still remembered would make Enter switch full screen off.
    const Case cases[] = {
        {"F11", {KeyEvent(Key::F11, true), KeyEvent(Key::F11, false)}, true},
        {"an auto-repeat of F11 does not switch back", {KeyEvent(Key::F11, true, true)}, true},
        {"Enter alone", {KeyEvent(Key::Enter, true), KeyEvent(Key::Enter, false)}, true},
        {"left Alt and Enter",
         {KeyEvent(Key::LeftAlt, true), KeyEvent(Key::Enter, true), KeyEvent(Key::Enter, false),
          KeyEvent(Key::LeftAlt, false)},
         false},
        {"Enter after Alt was let go",
         {KeyEvent(Key::Enter, true), KeyEvent(Key::Enter, false)},
         false},
        {"right Alt and Enter", {KeyEvent(Key::RightAlt, true), KeyEvent(Key::Enter, true)}, true},
        {"Alt forgotten when the window loses focus",
         {PlatformEvent::MakeFocus(false), KeyEvent(Key::Enter, false), KeyEvent(Key::Enter, true)},
         true},
        {"F11 again", {KeyEvent(Key::F11, true)}, false},
    };
    for (const Case& c : cases) {
        Press(c.events);
        EXPECT_EQ(platform.IsFullscreen(), c.fullscreen) << c.name;
        // The fallback of -1 matches neither mode, so a preference that was never written fails
        // the check.
        EXPECT_EQ(Application::preferences().GetInt(WindowModeKeys::kPreferenceKey, -1),
                  c.fullscreen ? 1 : 0)
            << c.name;
    }
    // A separate object loaded from disk shows that the value reached the file and not just
    // memory. The last row ended windowed, hence 0.
    Preferences stored(temp / Application::kPreferencesFile);
    stored.Load();
    EXPECT_EQ(stored.GetInt(WindowModeKeys::kPreferenceKey, -1), 0) << "saved at each switch";
}

TEST_F(WindowModeKeysTest, TheSavedModeComesBackAndNoneLeavesTheWindowAsItIs) {
    // Nothing has been saved yet, so the window must stay as it is.
    keys.ApplySaved();
    EXPECT_FALSE(platform.IsFullscreen());
    Application::preferences().SetInt(WindowModeKeys::kPreferenceKey, 1);
    keys.ApplySaved();
    EXPECT_TRUE(platform.IsFullscreen());
}

}  // namespace
}  // namespace engine
