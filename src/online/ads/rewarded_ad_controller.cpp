/*
 * Shows the loaded rewarded ad and passes the earned reward on to the listeners of
 * OnUserEarnedReward.
 */
#include "online/ads/rewarded_ad_controller.h"

#include "engine/util/log.h"

namespace OutGame::Ads {

bool RewardedAdController::Show() {
    if (!IsLoaded()) {
        engine::Log::Warning("[RewardedAdController] Rewarded ad is not ready.");
        return false;
    }
    // The reward comes later through a callback, which checks the Ref in case the controller is
    // gone by then.
    engine::Ref<RewardedAdController> self(this);
    ShowLoaded([self](const engine::AdReward& reward) {
        if (self) self->OnUserEarnedReward.Invoke(reward);
    });
    // True means only that the show was requested. The reward comes through OnUserEarnedReward, a
    // failed presentation through OnAdFailedToPresent.
    return true;
}

void RewardedAdController::WarnNoManager() const {
    engine::Log::Warning("[RewardedAdController] AdsManager instance not found.");
}

void RewardedAdController::WarnNoUnitId() const {
    engine::Log::Warning("[RewardedAdController] Unit ID for ", AdPlacementName(placement),
                         " is empty.");
}

void RewardedAdController::WarnLoadFailed(const std::string& message) const {
    engine::Log::Warning("[RewardedAdController] Rewarded load failed: ", message, ".");
}

}  // namespace OutGame::Ads
