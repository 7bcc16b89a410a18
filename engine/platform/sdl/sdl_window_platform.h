#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace engine {

// The desktop platform: one resizable SDL window, real time, keyboard, mouse, touch and
// game controllers.
class SdlWindowPlatform : public Platform {
  public:
    struct Options {
        std::string title = "tessera";
        Int2 size{1280, 720};
    };

    // True when the environment names an X11 or Wayland display, i.e. a window could open.
    static bool DisplayAvailable();
    // Null (with a logged reason) when SDL, the window or its renderer cannot start, so the
    // caller can fall back to headless. Also installs the SIGINT/SIGTERM quit handlers.
    static std::unique_ptr<SdlWindowPlatform> Create(const Options& options);
    static std::unique_ptr<SdlWindowPlatform> Create() { return Create(Options{}); }

    ~SdlWindowPlatform() override;
    SdlWindowPlatform(const SdlWindowPlatform&) = delete;
    SdlWindowPlatform& operator=(const SdlWindowPlatform&) = delete;

    void PollEvents(std::vector<PlatformEvent>& out) override;
    // Waits out the rest of the frame when a target rate is set, then returns the seconds
    // since the previous call, at most 0.25 so a stall (a breakpoint, a dragged window)
    // does not leap the game forward.
    double AdvanceClock() override;
    Renderer& GetRenderer() override { return *renderer_; }
    void Present() override;
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps > 0 ? fps : 0; }
    bool HasWindow() const override { return true; }
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds) override;
    // SDL_GetPreferredLocales, as "ja-JP" (language alone when no country is given).
    std::vector<std::string> PreferredLocales() const override;
    // Desktop full screen (the desktop's own resolution, no mode change).
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override;

  private:
    SdlWindowPlatform(SDL_Window* window, SDL_Renderer* renderer);

    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void TranslateWindowEvent(const SDL_WindowEvent& event, std::vector<PlatformEvent>& out);
    void TranslateFinger(const SDL_TouchFingerEvent& event, std::vector<PlatformEvent>& out);
    void OpenController(int deviceIndex, std::vector<PlatformEvent>& out);
    void CloseController(SDL_JoystickID instanceId, std::vector<PlatformEvent>& out);
    // Joysticks SDL knows no gamepad layout for; gamepads come through OpenController.
    void OpenJoystick(int deviceIndex, std::vector<PlatformEvent>& out);
    void CloseJoystick(SDL_JoystickID instanceId, std::vector<PlatformEvent>& out);
    void TranslateJoystickAxis(const SDL_JoyAxisEvent& event, std::vector<PlatformEvent>& out);
    void SetPaused(bool paused, std::vector<PlatformEvent>& out);

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::vector<SDL_GameController*> controllers_;  // in the order they were connected
    std::vector<SDL_Joystick*> joysticks_;          // plain joysticks, the same way
    // Finger slot i is pointer 1 + i; a slot frees when its finger lifts.
    std::vector<std::optional<SDL_FingerID>> fingers_;
    uint64_t lastCounter_;
    double counterFrequency_;
    int targetFrameRate_ = 0;
    bool paused_ = false;
};

}  // namespace engine
