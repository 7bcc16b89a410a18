/*
 * Keeps the controller's showOnLoad flag in step with the enabled state, which decides what a late
 * load does.
 */
#include "online/ads/banner_while_active.h"

#include "online/ads/banner_ad_controller.h"

namespace OutGame::Ads {

void BannerWhileActive::OnEnable() {
    BannerAdController* banner = GetComponent<BannerAdController>();
    if (!banner) return;
    banner->showOnLoad = true;
    // A banner loaded earlier sends no new load event, so it is shown here.
    if (banner->IsLoaded()) banner->Show();
}

void BannerWhileActive::OnDisable() {
    BannerAdController* banner = GetComponent<BannerAdController>();
    if (!banner) return;
    banner->showOnLoad = false;
    banner->Hide();
}

}  // namespace OutGame::Ads
