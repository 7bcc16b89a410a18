/*
 * Keeps one manager alive across scenes and starts the ad network through it. InitializeSdk queues
 * callbacks and sends a single request; CompleteInitialization then flips the state and runs the
 * queue. Unit ids can be resolved at any time, as they depend only on the manifest and not on the
 * network.
 */
#include "online/ads/ads_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"

namespace OutGame::Ads {

namespace {

engine::Ref<AdsManager> instance;

}  // namespace

AdsManager* AdsManager::Instance() {
    return instance.get();
}

engine::AdNetwork& AdsManager::Network() {
    return engine::Runtime::Current().Service<engine::OnlineServices>().ads();
}

void AdsManager::Awake() {
    // A duplicate destroys its whole game object, not just this component, and leaves before
    // touching `instance`.
    if (instance && instance.get() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    transform().SetParent(nullptr);
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
    if (!manifest)
        engine::Log::Error(
            "[AdsManager] AdsManifest is not assigned. Assign a manifest asset before shipping.");
}

void AdsManager::OnDestroy() {
    // The test matters for a duplicate: its destruction must not clear the reference to the
    // manager that stays.
    if (instance.get() == this) instance.Reset();
}

void AdsManager::InitializeSdk(std::function<void()> onComplete) {
    if (!manifest) {
        engine::Log::Error("[AdsManager] InitializeSdk aborted. Manifest is null.");
        return;
    }
    if (isInitialized_) {
        if (onComplete) onComplete();
        return;
    }
    // Queued before the check for a running request, so a second caller during start-up is also
    // served: the first call sends the request, the second only adds its callback.
    if (onComplete) onInitialized_.push_back(std::move(onComplete));
    if (initializationRequested_) return;
    initializationRequested_ = true;
    ConfigureRequest();
    if (manifest->GetAppId(useTestAds).empty())
        engine::Log::Warning("[AdsManager] App ID is empty. Verify AdsManifest settings.");
    // Any answer counts as initialized; a manager gone by then hears nothing.
    engine::Ref<AdsManager> self(this);
    Network().Initialize([self] {
        if (self) self->CompleteInitialization();
    });
}

std::string AdsManager::GetAdUnitId(AdPlacement placement, AdFormat format) const {
    if (!manifest) return "";
    return manifest->GetAdUnitId(placement, format, useTestAds);
}

void AdsManager::ConfigureRequest() {
    engine::AdRequestConfiguration configuration;
    configuration.maxAdContentRating = "T";
    configuration.tagForChildDirectedTreatment = false;
    if (auto applied = Network().SetRequestConfiguration(configuration); !applied)
        engine::Log::Warning("[AdsManager] Request configuration failed: ",
                             applied.error().message);
}

void AdsManager::CompleteInitialization() {
    // The list is moved out and the flags set before any callback runs. A callback that calls
    // InitializeSdk again is then answered at once and does not change the vector being looped
    // over.
    std::vector<std::function<void()>> pending = std::move(onInitialized_);
    isInitialized_ = true;
    initializationRequested_ = false;
    onInitialized_.clear();
    for (auto& callback : pending)
        callback();
}

}  // namespace OutGame::Ads
