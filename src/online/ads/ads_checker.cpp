/*
 * Runs one ad format through its controller from set-up to logging. Start hands the AdsManager a
 * callback, and control returns in SetUp once the network has answered, which may be at once or
 * much later. SetUp resolves the unit id, switches every controller off and one back on, attaches
 * the log handlers and only then loads. The handler ids kept in the members tie AttachListeners to
 * DetachListeners, which must run before this component goes because the handlers hold a plain
 * `this`.
 */
#include "online/ads/ads_checker.h"

#include "engine/util/log.h"
#include "online/ads/ads_manager.h"
#include "online/ads/banner_ad_controller.h"
#include "online/ads/interstitial_ad_controller.h"
#include "online/ads/rewarded_ad_controller.h"

namespace OutGame::Ads {

void AdsChecker::Awake() {
    EnsureControllerReference();
}

// Fills only the references that are still unset, so one assigned beforehand wins over a component
// on this object. A reference can stay null when the object has no such controller, which is why
// each use below tests it first.
void AdsChecker::EnsureControllerReference() {
    if (!rewardedController) rewardedController = GetComponent<RewardedAdController>();
    if (!interstitialController) interstitialController = GetComponent<InterstitialAdController>();
    if (!bannerController) bannerController = GetComponent<BannerAdController>();
}

void AdsChecker::Start() {
    // Without a manager nothing is set up: no handler is attached and the controllers keep the
    // state they had.
    AdsManager* manager = AdsManager::Instance();
    if (!manager) {
        engine::Log::Warning("[AdsChecker] AdsManager instance not found.");
        return;
    }
    // The callback can outlive this component while the network starts, so it holds a Ref and
    // tests it instead of capturing `this`.
    engine::Ref<AdsChecker> self(this);
    manager->InitializeSdk([self] {
        if (self) self->SetUp();
    });
}

void AdsChecker::OnDestroy() {
    DetachListeners();
}

// The prefix comes from this component's own placement and format, not from the controller that
// raised the event; the text names that one.
void AdsChecker::Note(const std::string& text) const {
    engine::Log::Info("[AdsChecker] ", AdPlacementName(placement), "/", AdFormatName(format), ": ",
                      text);
}

void AdsChecker::DisableAll() {
    if (rewardedController) rewardedController->SetEnabled(false);
    if (interstitialController) interstitialController->SetEnabled(false);
    if (bannerController) bannerController->SetEnabled(false);
}

void AdsChecker::SetUp() {
    EnsureControllerReference();
    AdsManager* manager = AdsManager::Instance();
    // GetAdUnitId also gives "" when the manifest lists the placement under another format. With
    // OptionBanner configured as Banner, asking for it as Rewarded ends here with all controllers
    // off.
    if (!manager || manager->GetAdUnitId(placement, format).empty()) {
        engine::Log::Warning("[AdsChecker] Unit ID missing for ", AdPlacementName(placement), "/",
                             AdFormatName(format), ". Controller disabled.");
        DisableAll();
        return;
    }
    // All go off before one goes on, so a set-up repeated with another format does not leave the
    // earlier controller enabled.
    DisableAll();
    switch (format) {
        case AdFormat::Rewarded:
            if (rewardedController) {
                // Placement and external control are set while the controller is still disabled,
                // so it is already configured when it is enabled.
                rewardedController->SetPlacement(placement);
                rewardedController->EnableExternalControl(true);
                rewardedController->SetEnabled(true);
            }
            break;
        case AdFormat::Interstitial:
            if (interstitialController) {
                interstitialController->SetPlacement(placement);
                interstitialController->EnableExternalControl(true);
                interstitialController->SetEnabled(true);
            }
            break;
        case AdFormat::Banner:
            if (bannerController) {
                bannerController->SetPlacement(placement);
                bannerController->EnableExternalControl(true);
                bannerController->SetEnabled(true);
            }
            break;
    }
    // Handlers go on before Load, so a load that answers immediately is still logged and can still
    // trigger the show.
    AttachListeners();
    if (!loadOnStart) return;
    switch (format) {
        case AdFormat::Rewarded:
            if (rewardedController) rewardedController->Load();
            break;
        case AdFormat::Interstitial:
            if (interstitialController) interstitialController->Load();
            break;
        case AdFormat::Banner:
            if (bannerController) bannerController->Load();
            break;
    }
}

void AdsChecker::DetachListeners() {
    if (rewardedController) {
        RewardedAdController& c = *rewardedController;
        c.OnAdLoaded.Remove(rewardedLoaded_);
        c.OnAdFailedToLoad.Remove(rewardedFailed_);
        c.OnAdDisplayed.Remove(rewardedShown_);
        c.OnAdClosed.Remove(rewardedClosed_);
    }
    if (interstitialController) {
        InterstitialAdController& c = *interstitialController;
        c.OnAdLoaded.Remove(interstitialLoaded_);
        c.OnAdFailedToLoad.Remove(interstitialFailed_);
        c.OnAdDisplayed.Remove(interstitialShown_);
        c.OnAdClosed.Remove(interstitialClosed_);
        c.OnAdFailedToPresent.Remove(interstitialPresentFailed_);
    }
    if (bannerController) {
        BannerAdController& c = *bannerController;
        c.OnAdLoaded.Remove(bannerLoaded_);
        c.OnAdFailedToLoad.Remove(bannerFailed_);
    }
    // The ids are cleared along with the handlers, so a later detach does not work with ids that
    // were already removed.
    rewardedLoaded_ = rewardedFailed_ = rewardedShown_ = rewardedClosed_ = {};
    interstitialLoaded_ = interstitialFailed_ = interstitialShown_ = interstitialClosed_ =
        interstitialPresentFailed_ = {};
    bannerLoaded_ = bannerFailed_ = {};
}

void AdsChecker::AttachListeners() {
    // Removed first, so a second set-up never doubles them.
    DetachListeners();
    if (rewardedController) {
        RewardedAdController& c = *rewardedController;
        // Works once: the handler removes itself before showing, so a reload after the ad closes
        // is not shown automatically. A failed load leaves it in place, and the next load that
        // succeeds still shows the ad when showOnStart is set.
        rewardedLoaded_ = c.OnAdLoaded.Add([this] {
            Note("Rewarded Loaded");
            if (rewardedController) rewardedController->OnAdLoaded.Remove(rewardedLoaded_);
            rewardedLoaded_ = {};
            if (showOnStart && rewardedController) rewardedController->Show();
        });
        rewardedFailed_ = c.OnAdFailedToLoad.Add([this](const engine::AdError& error) {
            Note("Rewarded Load Failed: " + error.message);
        });
        rewardedShown_ = c.OnAdDisplayed.Add([this] { Note("Rewarded Shown"); });
        rewardedClosed_ = c.OnAdClosed.Add([this] { Note("Rewarded Closed"); });
    }
    if (interstitialController) {
        InterstitialAdController& c = *interstitialController;
        interstitialLoaded_ = c.OnAdLoaded.Add([this] {
            Note("Interstitial Loaded");
            if (interstitialController)
                interstitialController->OnAdLoaded.Remove(interstitialLoaded_);
            interstitialLoaded_ = {};
            if (showOnStart && interstitialController) interstitialController->Show();
        });
        interstitialFailed_ = c.OnAdFailedToLoad.Add([this](const engine::AdError& error) {
            Note("Interstitial Load Failed: " + error.message);
        });
        interstitialShown_ = c.OnAdDisplayed.Add([this] { Note("Interstitial Shown"); });
        interstitialClosed_ = c.OnAdClosed.Add([this] { Note("Interstitial Closed"); });
        // Interstitials have one more handler than rewarded ads, for an ad that loaded but could
        // not be presented.
        interstitialPresentFailed_ =
            c.OnAdFailedToPresent.Add([this](const engine::AdError& error) {
                Note("Interstitial Present Failed: " + error.message);
            });
    }
    if (bannerController) {
        BannerAdController& c = *bannerController;
        bannerLoaded_ = c.OnAdLoaded.Add([this] {
            Note("Banner Loaded");
            if (bannerController) bannerController->OnAdLoaded.Remove(bannerLoaded_);
            bannerLoaded_ = {};
            if (showOnStart && bannerController) bannerController->Show();
        });
        bannerFailed_ = c.OnAdFailedToLoad.Add(
            [this](const engine::AdError& error) { Note("Banner Load Failed: " + error.message); });
    }
}

}  // namespace OutGame::Ads
