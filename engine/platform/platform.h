#pragma once

#include <string>
#include <vector>

#include "engine/platform/input_event.h"
#include "engine/platform/renderer.h"

namespace engine {

// The seam between the engine's frame loop and the machine: events, the clock,
// drawing and presenting. The window backend lives in platform/sdl, its headless
// twin in platform/null.
class Platform {
  public:
    virtual ~Platform() = default;

    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;

    // Unscaled seconds this frame lasts: the fixed step when headless, measured
    // wall-clock time (after the frame limiter) in the window.
    virtual double AdvanceClock() = 0;

    virtual Renderer& GetRenderer() = 0;

    // Shows the frame drawn since the last Clear (no-op when nothing is shown).
    virtual void Present() = 0;

    // Frames per second the window may draw at most; 0 lifts the limit. Headless
    // runs keep their fixed step and ignore this.
    virtual void SetTargetFrameRate(int fps) = 0;

    virtual bool HasWindow() const = 0;

    // Gamepad rumble for haptics: strengths in 0..1; false when no device rumbles.
    virtual bool Rumble(float lowFrequency, float highFrequency, int milliseconds) = 0;
    // The desktop's languages, most wanted first, as "ja-JP" or "ja" codes; empty when the
    // machine tells none (headless runs never do, so their start stays the same everywhere).
    virtual std::vector<std::string> PreferredLocales() const { return {}; }

    // The window over the whole screen, or back to a window. Whatever the window's size, the
    // picture keeps its proportions, scaled to fit and centred. Without a window the request
    // is only remembered.
    virtual void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    virtual bool IsFullscreen() const { return fullscreen_; }

  private:
    bool fullscreen_ = false;
};

}  // namespace engine
