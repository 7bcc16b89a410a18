#pragma once

#include "engine/core/runtime.h"
#include "engine/util/delegate.h"

namespace engine {

struct PlatformEvent;

// The desktop's window keys: F11, and Enter while an Alt key is held, switch the window
// between full screen and a window. The choice is kept in the device preferences under
// "Fullscreen" (1 or 0) and applied again at the next start (ApplySaved). Auto-repeats of a
// held key do not switch again. Without a window the platform only remembers the request.
class WindowModeKeys : public RuntimeService {
  public:
    static constexpr const char* kPreferenceKey = "Fullscreen";

    explicit WindowModeKeys(Runtime& runtime);

    // The window mode the preferences hold; nothing when they hold none (or the app's data
    // folder is not configured).
    void ApplySaved();
    void Toggle();

  private:
    void OnPlatformEvent(const PlatformEvent& event);

    Runtime& runtime_;
    Subscription subscription_;
    bool leftAlt_ = false;
    bool rightAlt_ = false;
};

}  // namespace engine
