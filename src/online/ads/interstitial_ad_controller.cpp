/*
 * Shows the loaded interstitial unless the last show was too recent, and words the warnings for
 * the shared load code.
 */
#include "online/ads/interstitial_ad_controller.h"

#include "engine/core/time.h"
#include "engine/util/log.h"

namespace OutGame::Ads {

void InterstitialAdController::Awake() {
    // The base builds the retry timer here, so an override must keep this call.
    FullScreenAdController::Awake();
    // Set one cooldown back so that the first show passes: at time 0 with 90 seconds, 0 - (-90) is
    // 90, which is not below 90.
    lastShownRealtime_ = -static_cast<double>(cooldownSeconds);
}

bool InterstitialAdController::Show() {
    if (!IsLoaded()) {
        engine::Log::Warning("[InterstitialAdController] Interstitial not ready.");
        return false;
    }
    const double now = engine::Time::unscaledTime();
    // After a show at 100 a call at 189 is refused and one at 190 passes.
    if (now - lastShownRealtime_ < static_cast<double>(cooldownSeconds)) {
        engine::Log::Warning("[InterstitialAdController] Cooldown active. Skipping show.");
        return false;
    }
    ShowLoaded(nullptr);
    // Counted from the start of the show, not from the close; refused calls do not move it.
    lastShownRealtime_ = now;
    return true;
}

void InterstitialAdController::WarnNoManager() const {
    engine::Log::Warning("[InterstitialAdController] AdsManager instance missing.");
}

void InterstitialAdController::WarnNoUnitId() const {
    engine::Log::Warning("[InterstitialAdController] Unit ID missing for ",
                         AdPlacementName(placement), ".");
}

void InterstitialAdController::WarnLoadFailed(const std::string& message) const {
    engine::Log::Warning("[InterstitialAdController] Load failed: ", message, ".");
}

}  // namespace OutGame::Ads
