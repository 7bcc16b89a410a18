#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/online/simulated_ad_network.h"
#include "online/ads/ads_manager.h"
#include "online/ads/ads_manifest.h"
#include "tests/online/online_fixture.h"

namespace ads_testing {

// The online fixture with the simulated ad network answering at once (one frame later), a
// manifest of the four placements and, on request, an ads manager in test mode.
class AdsFixture : public online_testing::OnlineFixture {
  protected:
    OutGame::Ads::AdsManifest manifest = OutGame::Ads::AdsManifest::CreateDefaultRuntimeManifest();
    engine::SimulatedAdNetwork& network = services.simulatedAds();

    void SetUp() override {
        OnlineFixture::SetUp();
        engine::SimulatedAdNetwork::Script s;
        s.initDelaySeconds = 0;
        s.loadDelaySeconds = 0;
        network.SetScript(s);
    }
    void Script(const std::function<void(engine::SimulatedAdNetwork::Script&)>& edit) {
        engine::SimulatedAdNetwork::Script s = network.script();
        edit(s);
        network.SetScript(s);
    }
    OutGame::Ads::AdsManager& MakeManager(bool withManifest = true, bool initialized = true) {
        engine::GameObject& object = runtime.CreateGameObject("AdsManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<OutGame::Ads::AdsManager>();
        manager.manifest = withManifest ? &manifest : nullptr;
        manager.useTestAds = true;
        object.SetActive(true);
        if (initialized) manager.CompleteInitialization();
        return manager;
    }
    // A component on an inactive object, so its fields can be set before it wakes.
    template <class T>
    T& AddInactive(const std::string& name) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }
};

}  // namespace ads_testing
