#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "online/ads/ad_types.h"

namespace OutGame::Ads {

class RewardedAdController;
class InterstitialAdController;
class BannerAdController;

// A test component beside the controllers: it starts the ad network, enables only the
// controller of one format and placement, loads it, shows it as soon as it has loaded when
// asked to, and logs every event ("[AdsChecker] ShopMcReroll/Rewarded: Rewarded Loaded").
class AdsChecker : public engine::Component {
  public:
    AdFormat format = AdFormat::Rewarded;
    AdPlacement placement = AdPlacement::ShopMcReroll;
    // Unset ones are taken from this object.
    engine::Ref<RewardedAdController> rewardedController;
    engine::Ref<InterstitialAdController> interstitialController;
    engine::Ref<BannerAdController> bannerController;
    bool loadOnStart = true;
    bool showOnStart = false;

    AdFormat Format() const { return format; }
    AdPlacement Placement() const { return placement; }

    void EnsureControllerReference();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SetUp();
    void DisableAll();
    void AttachListeners();
    void DetachListeners();
    void Note(const std::string& text) const;

    engine::HandlerId rewardedLoaded_{}, rewardedFailed_{}, rewardedShown_{}, rewardedClosed_{};
    engine::HandlerId interstitialLoaded_{}, interstitialFailed_{}, interstitialShown_{},
        interstitialClosed_{}, interstitialPresentFailed_{};
    engine::HandlerId bannerLoaded_{}, bannerFailed_{};
};

}  // namespace OutGame::Ads
