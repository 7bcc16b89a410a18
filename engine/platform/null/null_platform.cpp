/*
 * Plays input back against a clock that moves only when AdvanceClock is called. Each poll appends
 * pushed events first, then the scripted events that are due, then a Quit if a signal is pending.
 * Nothing is delivered twice, because a poll removes what it hands out.
 */
#include "engine/platform/null/null_platform.h"

#include <algorithm>
#include <utility>

#include "engine/platform/quit_signal.h"

namespace engine {
namespace {

// Scripted times written as decimals (0.1, 0.3) are not exact sums of steps; this slack lets
// them land on the frame they name instead of one frame late.
constexpr double kTimeSlack = 1e-9;

}  // namespace

NullPlatform::NullPlatform(Options options, std::unique_ptr<Renderer> renderer)
    : options_(options), renderer_(std::move(renderer)) {
    // recording_ is a plain pointer into the object renderer_ owns, so it must be taken before the
    // move empties the local.
    if (!renderer_) {
        auto recording = std::make_unique<RecordingRenderer>(options_.screenSize);
        recording_ = recording.get();
        renderer_ = std::move(recording);
    }
}

void NullPlatform::QueueEvent(double atTime, const PlatformEvent& event) {
    // upper_bound lands after equal times: with 0.5 and 1.0 queued, another 0.5 goes to index 1.
    // PollEvents relies on this sorted order.
    auto after = std::upper_bound(
        scripted_.begin(), scripted_.end(), atTime,
        [](double time, const ScriptedEvent& queued) { return time < queued.atTime; });
    scripted_.insert(after, ScriptedEvent{atTime, event});
}

void NullPlatform::PushEvent(const PlatformEvent& event) {
    pushed_.push_back(event);
}

void NullPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), pushed_.begin(), pushed_.end());
    pushed_.clear();

    // Ten steps of 0.1 sum to just under 1.0; the slack still makes an event at 1.0 due then.
    auto due = std::find_if(scripted_.begin(), scripted_.end(), [this](const ScriptedEvent& e) {
        return e.atTime > clock_ + kTimeSlack;
    });
    for (auto it = scripted_.begin(); it != due; ++it)
        out.push_back(it->event);
    scripted_.erase(scripted_.begin(), due);

    if (TakeQuitSignal()) out.push_back(PlatformEvent::MakeQuit());
}

double NullPlatform::AdvanceClock() {
    clock_ += options_.fixedStep;
    return options_.fixedStep;
}

bool NullPlatform::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    rumbleCalls_.push_back({lowFrequency, highFrequency, milliseconds});
    return rumbleDevice_;
}

}  // namespace engine
