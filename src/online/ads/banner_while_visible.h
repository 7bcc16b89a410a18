#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class CanvasGroup;
}

namespace OutGame::Ads {

class BannerAdController;

// Shows the banner controller of its object only while the object is visible: active, and
// its canvas group (when it has one) above alpha 0. A popup's banner so shows while the popup
// is open and hides when it closes, also when its load answers while the popup is closed
// (the controller then shows nothing on load).
class BannerWhileVisible : public engine::Component {
  public:
    bool visible() const { return visible_; }

  protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Apply(bool visible);

    engine::Ref<BannerAdController> banner_;
    engine::Ref<engine::ui::CanvasGroup> group_;
    bool visible_ = false;
};

}  // namespace OutGame::Ads
