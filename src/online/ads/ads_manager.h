#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "online/ads/ads_manifest.h"

namespace engine {
class AdNetwork;
}

namespace OutGame::Ads {

// The one component that starts the ad network, sets its request configuration and resolves
// unit ids from the manifest. It lives for the whole app; a second one destroys itself.
// Callbacks given while the network starts wait and all run at its end, in order.
class AdsManager : public engine::Component {
  public:
    static AdsManager* Instance();

    // Set before the component wakes (a template's field, or by code on an inactive object).
    const AdsManifest* manifest = nullptr;
    bool useTestAds = false;
    // The editor's switch; unit ids here follow `useTestAds` alone.
    bool forceTestAdsInEditor = true;

    const AdsManifest* Manifest() const { return manifest; }
    bool UseTestAds() const { return useTestAds; }
    bool IsInitialized() const { return isInitialized_; }
    bool initializationRequested() const { return initializationRequested_; }

    void InitializeSdk(std::function<void()> onComplete);
    std::string GetAdUnitId(AdPlacement placement, AdFormat format) const;
    void ConfigureRequest();
    void CompleteInitialization();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static engine::AdNetwork& Network();

    bool isInitialized_ = false;
    bool initializationRequested_ = false;
    std::vector<std::function<void()>> onInitialized_;
};

}  // namespace OutGame::Ads
