/*
 * Waits in a frame hook until the game scene is the active one, then builds, once, an object that
 * carries the ad controllers and a checker set from the command line's choices. The hook stays
 * registered afterwards and returns at its first test; the destructor removes it, so the placer
 * must not outlive the runtime it refers to.
 */
#include "app/ads_check_placer.h"

#include "core/game_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/log.h"
#include "online/ads/ads_checker.h"
#include "online/ads/banner_ad_controller.h"
#include "online/ads/interstitial_ad_controller.h"
#include "online/ads/rewarded_ad_controller.h"

namespace tessera {

AdsCheckPlacer::AdsCheckPlacer(engine::Runtime& runtime, AppOptions::AdsCheck check, bool show)
    : runtime_(runtime), check_(std::move(check)), show_(show) {
    hook_ = runtime_.AddFrameHook(engine::FramePhase::AfterRoutines, [this] { OnFrame(); });
}

AdsCheckPlacer::~AdsCheckPlacer() {
    runtime_.RemoveFrameHook(hook_);
}

void AdsCheckPlacer::OnFrame() {
    using namespace OutGame::Ads;
    // Tested by name every frame until it matches, so a run that never reaches the game scene
    // places nothing.
    if (placed_ || runtime_.activeScene().name() != kGameSceneName) return;
    placed_ = true;
    engine::GameObject& object = runtime_.CreateGameObject("AdsChecker");
    // Every field before any wake.
    object.SetActive(false);
    object.AddComponent<RewardedAdController>().EnableExternalControl(true);
    object.AddComponent<InterstitialAdController>().EnableExternalControl(true);
    object.AddComponent<BannerAdController>().EnableExternalControl(true);
    auto& checker = object.AddComponent<AdsChecker>();
    // Text that does not parse falls back to Rewarded and ShopMcReroll, while the log line below
    // still prints the text as it was given.
    checker.format = ParseAdFormat(check_.format).value_or(AdFormat::Rewarded);
    checker.placement = ParseAdPlacement(check_.placement).value_or(AdPlacement::ShopMcReroll);
    checker.showOnStart = show_;
    object.SetActive(true);
    engine::Log::Info("[App] --ads-check placed an AdsChecker for ", check_.placement, "/",
                      check_.format, show_ ? ", showing its ad once loaded" : "");
}

}  // namespace tessera
