/*
 * Checks visibility every frame and passes changes on to the banner controller.
 */
#include "online/ads/banner_while_visible.h"

#include "engine/ui/canvas_group.h"
#include "online/ads/banner_ad_controller.h"

namespace OutGame::Ads {

void BannerWhileVisible::Awake() {
    banner_ = GetComponent<BannerAdController>();
    group_ = GetComponent<engine::ui::CanvasGroup>();
    // Nothing shows on load until the object is seen.
    if (banner_) banner_->showOnLoad = false;
}

void BannerWhileVisible::Update() {
    Apply(!group_ || group_->alpha() > 0);
}

// Update no longer runs once the component is disabled, so the hiding is done here.
void BannerWhileVisible::OnDisable() {
    Apply(false);
}

void BannerWhileVisible::Apply(bool visible) {
    // Acts only on a change, so the calls from Update do not repeat Show or Hide each frame.
    if (visible == visible_ || !banner_) return;
    visible_ = visible;
    banner_->showOnLoad = visible;
    if (!visible)
        banner_->Hide();
    else if (banner_->IsLoaded())
        banner_->Show();
}

}  // namespace OutGame::Ads
