/*
 * Switches the window mode on key events and keeps the choice in the preferences. The constructor
 * subscribes OnPlatformEvent to the runtime's platform events; that handler tracks both Alt keys
 * and calls Toggle, which sets the platform first and then saves. ApplySaved is a separate call
 * that puts a stored mode back.
 */
#include "engine/input/window_mode_keys.h"

#include "engine/core/application.h"
#include "engine/platform/input_event.h"
#include "engine/platform/platform.h"
#include "engine/util/log.h"
#include "engine/util/preferences.h"

namespace engine {

WindowModeKeys::WindowModeKeys(Runtime& runtime) : runtime_(runtime) {
    subscription_ =
        Subscription::Attach(runtime.onPlatformEvent, this, &WindowModeKeys::OnPlatformEvent);
}

void WindowModeKeys::ApplySaved() {
    if (!Application::isConfigured()) return;
    Preferences& prefs = Application::preferences();
    if (!prefs.HasKey(kPreferenceKey)) return;
    runtime_.platform().SetFullscreen(prefs.GetInt(kPreferenceKey) != 0);
}

void WindowModeKeys::Toggle() {
    Platform& platform = runtime_.platform();
    const bool fullscreen = !platform.IsFullscreen();
    platform.SetFullscreen(fullscreen);
    Log::Info("[Window] full screen ", fullscreen ? "on" : "off");
    // The window has already switched by now; without configured app data only the saving is left
    // out.
    if (!Application::isConfigured()) return;
    Application::preferences().SetInt(kPreferenceKey, fullscreen ? 1 : 0);
    Application::SavePreferences();
}

void WindowModeKeys::OnPlatformEvent(const PlatformEvent& event) {
    const bool down = event.type == PlatformEvent::Type::KeyDown;
    if (!down && event.type != PlatformEvent::Type::KeyUp) {
        // A window that loses focus never hears the Alt key's release.
        if (event.type == PlatformEvent::Type::Focus && !event.focused)
            leftAlt_ = rightAlt_ = false;
        return;
    }
    // Alt state is updated before the early return below, because releases must be recorded too,
    // or a later plain Enter would still count as Alt+Enter.
    if (event.key == Key::LeftAlt) leftAlt_ = down;
    if (event.key == Key::RightAlt) rightAlt_ = down;
    if (!down || event.repeat) return;
    if (event.key == Key::F11 || (event.key == Key::Enter && (leftAlt_ || rightAlt_))) Toggle();
}

}  // namespace engine
