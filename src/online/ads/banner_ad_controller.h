#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/online/ad_network.h"
#include "engine/util/delegate.h"
#include "online/ads/ad_types.h"

namespace OutGame::Ads {

// A banner at an edge of the screen: loads when it starts, shows itself when loaded. No
// retry timer and no cooldown: a failed load only warns.
class BannerAdController : public engine::Component {
  public:
    AdPlacement placement = AdPlacement::OptionBanner;
    engine::AdPosition position = engine::AdPosition::Bottom;
    bool useAdaptiveBanner = true;
    int customWidth = 320;
    int customHeight = 50;
    bool autoLoadOnStart = true;
    bool showOnLoad = true;

    engine::Delegate<void()> OnAdLoaded;
    engine::Delegate<void(const engine::AdError&)> OnAdFailedToLoad;
    engine::Delegate<void()> OnAdOpened;
    engine::Delegate<void()> OnAdClosed;
    engine::Delegate<void(const engine::AdValue&)> OnPaidEvent;

    void Load();
    void Show();
    void Hide();
    void SetPlacement(AdPlacement value) { placement = value; }
    void EnableExternalControl(bool on) { externalControl_ = on; }
    bool IsLoaded() const { return isLoaded_; }
    bool IsLoading() const { return isLoading_; }
    bool externalControl() const { return externalControl_; }
    const engine::BannerView* bannerView() const { return bannerView_.get(); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void DestroyBanner();

    std::unique_ptr<engine::BannerView> bannerView_;
    bool isLoading_ = false;
    bool isLoaded_ = false;
    bool externalControl_ = false;
};

}  // namespace OutGame::Ads
