/*
 * Takes a full-screen ad through its cycle of load, show, close and reload. Load starts a request,
 * HandleLoaded stores the ad or starts the retry timer, and the hooked events drop the ad after
 * use and lead back to Load. A derived class supplies the format and the warnings and shows the ad
 * through ShowLoaded.
 */
#include "online/ads/full_screen_ad_controller.h"

#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "online/ads/ads_manager.h"
#include "online/ads/ads_revenue_router.h"

namespace OutGame::Ads {

namespace {

engine::AdNetwork& Network() {
    return engine::Runtime::Current().Service<engine::OnlineServices>().ads();
}

}  // namespace

void FullScreenAdController::Awake() {
    // The delays are read once here; later changes to the two fields do not reach the timer.
    backoff_.emplace(initialRetryDelay, maxRetryDelay);
}

void FullScreenAdController::Start() {
    if (autoLoadOnStart && !externalControl_) Load();
}

void FullScreenAdController::OnDestroy() {
    if (backoff_) backoff_->Dispose(this);
    // An id of 0 means that no request is under way.
    if (loadId_ != 0) Network().CancelLoad(loadId_);
    loadId_ = 0;
    DisposeAd();
}

void FullScreenAdController::EnableExternalControl(bool on) {
    externalControl_ = on;
    // Drops a waiting retry and returns to the first delay; a request already under way goes on.
    if (on && backoff_) backoff_->Reset(this);
}

void FullScreenAdController::Load() {
    if (isLoading_) return;
    // A direct call takes the place of a waiting retry, so the timer does not start a second load
    // later. The delay reached so far is kept.
    if (backoff_) backoff_->Cancel(this);
    AdsManager* manager = AdsManager::Instance();
    if (!manager) {
        WarnNoManager();
        return;
    }
    const std::string unitId = manager->GetAdUnitId(placement, format());
    if (unitId.empty()) {
        WarnNoUnitId();
        return;
    }
    isLoading_ = true;
    DisposeAd();
    // The answer may come after this component is gone, so the callback checks a Ref instead of
    // using a plain this.
    engine::Ref<FullScreenAdController> self(this);
    // The cast goes by number, so the full-screen values of AdFormat must match those of
    // engine::AdKind.
    const auto kind = static_cast<engine::AdKind>(format());
    loadId_ = Network().LoadFullScreen(
        kind, unitId,
        [self](std::unique_ptr<engine::FullScreenAd> ad, const engine::AdError* error) {
            if (self) self->HandleLoaded(std::move(ad), error);
        });
}

void FullScreenAdController::HandleLoaded(std::unique_ptr<engine::FullScreenAd> ad,
                                          const engine::AdError* error) {
    isLoading_ = false;
    loadId_ = 0;
    if (error || !ad) {
        // A missing ad without an error also counts as a failure and is reported with code 0 and
        // "no ad".
        const engine::AdError failure = error ? *error : engine::AdError{0, "no ad"};
        WarnLoadFailed(failure.message);
        OnAdFailedToLoad.Invoke(failure);
        if (backoff_) backoff_->Retry(this, [this] { Load(); });
        return;
    }
    // A success ends the series of failures: the next failure waits the first delay again.
    if (backoff_) backoff_->Reset(this);
    ad_ = std::move(ad);
    HookEvents();
    OnAdLoaded.Invoke();
}

void FullScreenAdController::HookEvents() {
    engine::FullScreenAd& ad = *ad_;
    ad.onOpened.Add([this] { OnAdDisplayed.Invoke(); });
    // An ad that could not be presented is not tried again; it is dropped and a new one is loaded
    // after the delay.
    ad.onFailedToPresent.Add([this](const engine::AdError& error) {
        OnAdFailedToPresent.Invoke(error);
        DisposeAd();
        if (backoff_) backoff_->Retry(this, [this] { Load(); });
    });
    ad.onClosed.Add([this] {
        // Listeners run before the ad is dropped, so IsLoaded() is still true for them.
        OnAdClosed.Invoke();
        DisposeAd();
        if (autoReloadAfterClosed) {
            if (backoff_) backoff_->Reset(this);
            Load();
        }
    });
    ad.onPaid.Add([this](const engine::AdValue& value) {
        OnPaidEvent.Invoke(value);
        AdsRevenueRouter::TrackPaid("admob", placement, format(), &value);
    });
}

void FullScreenAdController::ShowLoaded(std::function<void(const engine::AdReward&)> onReward) {
    if (ad_) ad_->Show(std::move(onReward));
}

void FullScreenAdController::DisposeAd() {
    // Destroying the ad drops its pending events; one of its own handlers may do it, since
    // a delegate runs on from its own copy of the handlers.
    ad_.reset();
}

}  // namespace OutGame::Ads
