#pragma once

#include <map>

#include "engine/core/object.h"
#include "engine/online/simulated_ad_network.h"

namespace engine {

class GameObject;
class Runtime;

namespace ui {
class Text;
}

// The simulated ads as the window draws them: a framed banner at its position, and a
// full-screen panel over everything with a close button at its top right; a rewarded ad
// counts down to its reward. They live in an overlay tree kept across scene loads, so a
// headless run has them too and a replayed click on the close button closes the ad.
class UiAdPlaceholders final : public AdPresenter {
  public:
    explicit UiAdPlaceholders(Runtime& runtime) : runtime_(runtime) {}
    ~UiAdPlaceholders() override;

    void ShowFullScreen(uint64_t id, AdKind kind, int rewardSeconds,
                        std::function<void()> onClose) override;
    void SetCountdown(uint64_t id, int secondsLeft) override;
    void ShowBanner(uint64_t id, AdSize size, AdPosition position) override;
    void Remove(uint64_t id) override;

    GameObject* root() const { return root_.get(); }

  private:
    struct Shown {
        Ref<GameObject> object;
        Ref<ui::Text> countdown;
    };
    GameObject& Root();

    Runtime& runtime_;
    Ref<GameObject> root_;
    std::map<uint64_t, Shown> shown_;
};

}  // namespace engine
