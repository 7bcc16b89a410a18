#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/platform/null/recording_renderer.h"
#include "engine/platform/platform.h"

namespace engine {

// The headless platform: a fixed-step clock, input from a script, no window. Tests and
// `--headless` runs use it so a run depends only on its inputs.
class NullPlatform : public Platform {
  public:
    struct Options {
        // 1/64 s keeps sums of steps exact in binary floating point.
        double fixedStep = 1.0 / 64;
        Int2 screenSize{1280, 720};
    };

    struct RumbleCall {
        float lowFrequency = 0;
        float highFrequency = 0;
        int milliseconds = 0;
    };

    NullPlatform() : NullPlatform(Options{}) {}
    // Draws with `renderer` when given (e.g. an offscreen renderer so a headless run can
    // still take screenshots), else records into a RecordingRenderer.
    explicit NullPlatform(Options options, std::unique_ptr<Renderer> renderer = nullptr);

    // Delivers `event` from the first PollEvents whose ClockTime() has reached `atTime`
    // (ClockTime() is the sum of the steps AdvanceClock has returned before that poll, so
    // atTime 0 arrives on the very first frame). Equal times keep queue order.
    void QueueEvent(double atTime, const PlatformEvent& event);
    // Delivers `event` from the next PollEvents, before any scripted events due then.
    void PushEvent(const PlatformEvent& event);
    size_t ScriptedEventsLeft() const { return scripted_.size(); }

    double ClockTime() const { return clock_; }
    int PresentedFrames() const { return presentedFrames_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    const Options& GetOptions() const { return options_; }

    // Null when an external renderer was given.
    RecordingRenderer* Recording() { return recording_; }

    // Pretend a rumbling gamepad is attached (Rumble then returns true).
    void SetRumbleDevice(bool present) { rumbleDevice_ = present; }
    const std::vector<RumbleCall>& RumbleCalls() const { return rumbleCalls_; }

    void PollEvents(std::vector<PlatformEvent>& out) override;
    double AdvanceClock() override;
    Renderer& GetRenderer() override { return *renderer_; }
    void Present() override { ++presentedFrames_; }
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    bool HasWindow() const override { return false; }
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds) override;

  private:
    struct ScriptedEvent {
        double atTime;
        PlatformEvent event;
    };

    Options options_;
    std::unique_ptr<Renderer> renderer_;
    RecordingRenderer* recording_ = nullptr;
    std::vector<ScriptedEvent> scripted_;  // sorted by time, stable
    std::vector<PlatformEvent> pushed_;
    double clock_ = 0;
    int presentedFrames_ = 0;
    int targetFrameRate_ = 0;
    bool rumbleDevice_ = false;
    std::vector<RumbleCall> rumbleCalls_;
};

}  // namespace engine
