#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/online/ad_network.h"
#include "engine/util/delegate.h"
#include "online/ads/ad_types.h"
#include "online/ads/backoff_helper.h"

namespace OutGame::Ads {

// What the rewarded and interstitial controllers share: asks the ads manager for the unit id
// of its placement before every load, keeps the loaded ad, forwards its events, reloads after
// a close and retries failed loads (and failed presentations) after the retry timer's delay.
class FullScreenAdController : public engine::Component {
  public:
    AdPlacement placement = AdPlacement::ShopMcReroll;
    bool autoLoadOnStart = true;
    bool autoReloadAfterClosed = true;
    float initialRetryDelay = 1;
    float maxRetryDelay = 30;

    engine::Delegate<void()> OnAdLoaded;
    engine::Delegate<void(const engine::AdError&)> OnAdFailedToLoad;
    engine::Delegate<void()> OnAdDisplayed;
    engine::Delegate<void(const engine::AdError&)> OnAdFailedToPresent;
    engine::Delegate<void()> OnAdClosed;
    engine::Delegate<void(const engine::AdValue&)> OnPaidEvent;

    void Load();
    void SetPlacement(AdPlacement value) { placement = value; }
    void EnableExternalControl(bool on);
    bool IsLoaded() const { return ad_ != nullptr; }
    bool IsLoading() const { return isLoading_; }
    bool externalControl() const { return externalControl_; }
    const BackoffHelper* backoff() const { return backoff_ ? &*backoff_ : nullptr; }

  protected:
    virtual AdFormat format() const = 0;
    virtual void WarnNoManager() const = 0;
    virtual void WarnNoUnitId() const = 0;
    virtual void WarnLoadFailed(const std::string& message) const = 0;

    // The shown ad; the reward callback only for rewarded ads.
    void ShowLoaded(std::function<void(const engine::AdReward&)> onReward);
    void DisposeAd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::optional<BackoffHelper> backoff_;

  private:
    void HandleLoaded(std::unique_ptr<engine::FullScreenAd> ad, const engine::AdError* error);
    void HookEvents();

    std::unique_ptr<engine::FullScreenAd> ad_;
    engine::AdNetwork::LoadId loadId_ = 0;
    bool isLoading_ = false;
    bool externalControl_ = false;
};

}  // namespace OutGame::Ads
