/*
 * Loads one banner at a time and keeps its view until the next load or the end of the component.
 * Load gets the unit id from the ads manager, replaces the old view, hooks the new view's events
 * and starts the request. The answer sets the two flags, and Show works only once the loaded flag
 * is set.
 */
#include "online/ads/banner_ad_controller.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"
#include "online/ads/ads_manager.h"
#include "online/ads/ads_revenue_router.h"

namespace OutGame::Ads {

void BannerAdController::Start() {
    if (autoLoadOnStart && !externalControl_) Load();
}

void BannerAdController::OnDestroy() {
    DestroyBanner();
}

void BannerAdController::Load() {
    if (isLoading_) return;
    AdsManager* manager = AdsManager::Instance();
    if (!manager) {
        engine::Log::Warning("[BannerAdController] AdsManager instance not found.");
        return;
    }
    // Asked for at each load, so a placement changed by SetPlacement counts from the next Load. Up
    // to here nothing is torn down: without a manager or unit id the old banner stays.
    const std::string unitId = manager->GetAdUnitId(placement, AdFormat::Banner);
    if (unitId.empty()) {
        engine::Log::Warning("[BannerAdController] Unit ID missing for ",
                             AdPlacementName(placement), ".");
        return;
    }
    // Must come before isLoading_ is set, since DestroyBanner clears both flags.
    DestroyBanner();
    isLoading_ = true;
    isLoaded_ = false;
    engine::AdNetwork& network = engine::Runtime::Current().Service<engine::OnlineServices>().ads();
    // A custom side below 1 is raised to 1, so 0 by 50 becomes 1 by 50.
    const engine::AdSize size =
        useAdaptiveBanner ? network.LandscapeAnchoredAdaptiveSize()
                          : engine::AdSize{std::max(1, customWidth), std::max(1, customHeight)};
    bannerView_ = network.CreateBanner(unitId, size, position);
    engine::BannerView& view = *bannerView_;
    // The handlers are added before view.Load(), so even an immediate answer finds them.
    view.onLoaded.Add([this] {
        isLoading_ = false;
        isLoaded_ = true;
        OnAdLoaded.Invoke();
        // Read after the listeners of OnAdLoaded have run, so one of them can still change
        // showOnLoad.
        if (showOnLoad) Show();
    });
    view.onLoadFailed.Add([this](const engine::AdError& error) {
        isLoading_ = false;
        isLoaded_ = false;
        engine::Log::Warning("[BannerAdController] Load failed: ", error.message, ".");
        OnAdFailedToLoad.Invoke(error);
    });
    // Clicks and recorded impressions are not the game's business.
    view.onClicked.Add([] {});
    view.onImpression.Add([] {});
    view.onOpened.Add([this] { OnAdOpened.Invoke(); });
    view.onClosed.Add([this] { OnAdClosed.Invoke(); });
    view.onPaid.Add([this](const engine::AdValue& value) {
        OnPaidEvent.Invoke(value);
        AdsRevenueRouter::TrackPaid("admob", placement, AdFormat::Banner, &value);
    });
    view.Load();
}

void BannerAdController::Show() {
    if (isLoaded_ && bannerView_) {
        bannerView_->Show();
        return;
    }
    engine::Log::Warning("[BannerAdController] Banner not ready.");
}

// Only hides the view: the banner stays loaded and Show can bring it back.
void BannerAdController::Hide() {
    if (bannerView_) bannerView_->Hide();
}

void BannerAdController::DestroyBanner() {
    bannerView_.reset();
    isLoading_ = false;
    isLoaded_ = false;
}

}  // namespace OutGame::Ads
