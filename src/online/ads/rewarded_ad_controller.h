#pragma once

#include "online/ads/full_screen_ad_controller.h"

namespace OutGame::Ads {

// A full-screen ad whose viewing earns a reward. Nothing in the game subscribes to the
// reward: no screen shows it (see docs/online.md).
class RewardedAdController : public FullScreenAdController {
  public:
    engine::Delegate<void(const engine::AdReward&)> OnUserEarnedReward;

    RewardedAdController() { placement = AdPlacement::ShopMcReroll; }

    // False (with a warning) without a loaded ad.
    bool Show();

  protected:
    AdFormat format() const override { return AdFormat::Rewarded; }
    void WarnNoManager() const override;
    void WarnNoUnitId() const override;
    void WarnLoadFailed(const std::string& message) const override;
};

}  // namespace OutGame::Ads
