#pragma once

#include "online/ads/full_screen_ad_controller.h"

namespace OutGame::Ads {

// A full-screen ad with a cooldown between shows, counted in real time since the app
// started (the game's time scale does not shorten it); the first show is always allowed.
class InterstitialAdController : public FullScreenAdController {
  public:
    float cooldownSeconds = 90;

    InterstitialAdController() { placement = AdPlacement::GameoverInterstitial; }

    // False (with a warning) without a loaded ad or during the cooldown; the ad stays ready.
    bool Show();
    double lastShownRealtime() const { return lastShownRealtime_; }

  protected:
    AdFormat format() const override { return AdFormat::Interstitial; }
    void WarnNoManager() const override;
    void WarnNoUnitId() const override;
    void WarnLoadFailed(const std::string& message) const override;
    void Awake() override;

  private:
    double lastShownRealtime_ = 0;
};

}  // namespace OutGame::Ads
