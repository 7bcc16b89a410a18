#pragma once

#include <functional>
#include <string>

#include "engine/util/result.h"

namespace engine {

class MainThreadQueue;

// The social platform's SDK as the game sees it: one start-up call with a completion
// callback and a callback told whether the game's view is shown, and the app id it was
// configured with. Callbacks arrive on the main thread in a later frame.
class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    // A failure is the SDK refusing to start at all; the callbacks then never run.
    virtual Result<void> Init(std::function<void()> onInitComplete,
                              std::function<void(bool viewShown)> onVisibilityChanged) = 0;
    virtual std::string AppId() const = 0;
};

// The simulated SDK. Its answer is scripted: after `delaySeconds` of unscaled time it
// completes, reports a hidden view, does both (completion, then hidden, as a login
// dialog closing would), or never answers; or Init itself fails.
class SimulatedSocialSdk final : public SocialSdk {
  public:
    enum class Outcome { Complete, Hidden, CompleteThenHidden, Never, Refuse };
    struct Script {
        Outcome outcome = Outcome::Complete;
        double delaySeconds = 0;
        std::string refusal = "the social SDK refused to start";
    };

    explicit SimulatedSocialSdk(MainThreadQueue& queue) : queue_(queue) {}

    Result<void> Init(std::function<void()> onInitComplete,
                      std::function<void(bool viewShown)> onVisibilityChanged) override;
    std::string AppId() const override { return "local-social-app"; }

    void SetScript(Script script) { script_ = std::move(script); }
    int initCalls() const { return initCalls_; }

  private:
    MainThreadQueue& queue_;
    Script script_;
    int initCalls_ = 0;
};

}  // namespace engine
