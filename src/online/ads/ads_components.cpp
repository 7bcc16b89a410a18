/*
 * Turns the JSON of scene and template files into configured ad components. For each kind with
 * settings, a plain struct holds the defaults and the field names, and the Check overloads add
 * warnings for values that cannot be used. The registered function then adds the component and
 * copies the fields over, parsing names into enum values; a name that does not parse leaves the
 * component's own default standing. AdsManager is registered by hand because its manifest must be
 * loaded and assigned before the component wakes.
 */
#include "online/ads/ads_components.h"

#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "online/ads/ads_checker.h"
#include "online/ads/ads_manager.h"
#include "online/ads/banner_ad_controller.h"
#include "online/ads/banner_while_visible.h"
#include "online/ads/interstitial_ad_controller.h"
#include "online/ads/rewarded_ad_controller.h"

namespace OutGame::Ads {

namespace {

// The order is part of the meaning: ParsePosition casts the index straight to engine::AdPosition,
// so the names must stay in step with that enum, and the 7 in its loop with the length of this
// list.
constexpr const char* kPositionNames[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                          "BottomLeft", "BottomRight", "Center"};

struct AdsManagerFields {
    std::string manifest;
    bool useTestAds = false;
    bool forceTestAdsInEditor = true;
    TESSERA_FIELDS(manifest, useTestAds, forceTestAdsInEditor)
};

// Shared by the rewarded and interstitial kinds. The placement is empty by default because the two
// need different ones; cooldownSeconds is accepted for both but copied only to the interstitial
// controller.
struct FullScreenFields {
    std::string placement;
    bool autoLoadOnStart = true;
    bool autoReloadAfterClosed = true;
    float initialRetryDelay = 1;
    float maxRetryDelay = 30;
    float cooldownSeconds = 90;
    TESSERA_FIELDS(placement, autoLoadOnStart, autoReloadAfterClosed, initialRetryDelay,
                   maxRetryDelay, cooldownSeconds)
};

struct BannerFields {
    std::string placement = "OptionBanner";
    std::string position = "Bottom";
    bool useAdaptiveBanner = true;
    int customWidth = 320;
    int customHeight = 50;
    bool autoLoadOnStart = true;
    bool showOnLoad = true;
    TESSERA_FIELDS(placement, position, useAdaptiveBanner, customWidth, customHeight,
                   autoLoadOnStart, showOnLoad)
};

// These defaults match the initial values in AdsChecker, so a file that leaves a field out gets
// the same result as a component added by code.
struct CheckerFields {
    std::string format = "Rewarded";
    std::string placement = "ShopMcReroll";
    bool loadOnStart = true;
    bool showOnStart = false;
    TESSERA_FIELDS(format, placement, loadOnStart, showOnStart)
};

// Matches the whole name exactly, including case: "TopRight" is index 3 and becomes the position
// with value 3, while "topright" gives nullopt.
std::optional<engine::AdPosition> ParsePosition(const std::string& name) {
    for (int i = 0; i < 7; ++i)
        if (name == kPositionNames[i]) return static_cast<engine::AdPosition>(i);
    return std::nullopt;
}

// An empty name counts as not given and passes without a warning; only a name that is present but
// unknown is reported.
void CheckPlacement(const std::string& name, engine::JsonReadReport& report) {
    if (!name.empty() && !ParseAdPlacement(name))
        report.warnings.push_back("placement: unknown placement \"" + name +
                                  "\" (ShopMcReroll, ShopKarmaReroll, OptionBanner, "
                                  "GameoverInterstitial)");
}

void Check(FullScreenFields& f, engine::JsonReadReport& report) {
    CheckPlacement(f.placement, report);
    if (!std::isfinite(f.initialRetryDelay) || !std::isfinite(f.maxRetryDelay))
        report.warnings.push_back("initialRetryDelay, maxRetryDelay: expected finite numbers");
    // The finite test is needed beside the comparison, since NaN < 0 is false and NaN would
    // otherwise pass. 0 is accepted.
    if (!std::isfinite(f.cooldownSeconds) || f.cooldownSeconds < 0)
        report.warnings.push_back("cooldownSeconds: expected a number of at least 0");
}

void Check(BannerFields& f, engine::JsonReadReport& report) {
    CheckPlacement(f.placement, report);
    if (!ParsePosition(f.position))
        report.warnings.push_back("position: unknown position \"" + f.position +
                                  "\" (Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, "
                                  "Center)");
}

void Check(CheckerFields& f, engine::JsonReadReport& report) {
    CheckPlacement(f.placement, report);
    if (!ParseAdFormat(f.format))
        report.warnings.push_back("format: unknown format \"" + f.format +
                                  "\" (Banner, Interstitial, Rewarded)");
}

// A template because the two controller types are set through members of the same names. A member
// that only one of them uses, such as cooldownSeconds, has to be set by the caller.
template <class Controller>
void ApplyFullScreen(Controller& c, const FullScreenFields& f) {
    if (auto placement = ParseAdPlacement(f.placement)) c.placement = *placement;
    c.autoLoadOnStart = f.autoLoadOnStart;
    c.autoReloadAfterClosed = f.autoReloadAfterClosed;
    c.initialRetryDelay = f.initialRetryDelay;
    c.maxRetryDelay = f.maxRetryDelay;
}

}  // namespace

void RegisterAdsComponents(engine::ComponentFactory& factory) {
    factory.Register(
        "AdsManager",
        [](engine::GameObject& object, const engine::Json& json, engine::JsonReadReport& report) {
            AdsManagerFields f;
            engine::ApplyJson(f, json, report);
            // Stays null when no manifest is named or when loading fails. The manager is still
            // added in that case, and a failed load leaves its reason in the report.
            const AdsManifest* manifest = nullptr;
            if (!f.manifest.empty()) {
                auto loaded = AdsManifestLibrary::Current().Load(engine::Application::contentRoot(),
                                                                 f.manifest);
                if (loaded)
                    manifest = loaded.value();
                else
                    report.warnings.push_back("manifest: " + loaded.error().message);
            }
            // Fields before the wake, which checks the manifest.
            const bool wasActive = object.activeSelf();
            // Adding the component to an active object would wake it before the fields below are
            // set. Restoring wasActive rather than true keeps an object inactive if it was so
            // before; its manager then wakes only when the object is activated.
            object.SetActive(false);
            auto& manager = object.AddComponent<AdsManager>();
            manager.manifest = manifest;
            manager.useTestAds = f.useTestAds;
            manager.forceTestAdsInEditor = f.forceTestAdsInEditor;
            object.SetActive(wasActive);
        },
        [](const engine::Json& json, engine::JsonReadReport& report) {
            AdsManagerFields f;
            engine::ApplyJson(f, json, report);
        });
    engine::RegisterFieldsKind<FullScreenFields>(
        factory, "RewardedAdController", [](engine::GameObject& object, const FullScreenFields& f) {
            auto& c = object.AddComponent<RewardedAdController>();
            // Gives a rewarded controller without a named placement a fixed one. It runs before
            // ApplyFullScreen, so a valid name in the file still replaces it.
            if (f.placement.empty()) c.placement = AdPlacement::ShopMcReroll;
            ApplyFullScreen(c, f);
        });
    engine::RegisterFieldsKind<FullScreenFields>(
        factory, "InterstitialAdController",
        [](engine::GameObject& object, const FullScreenFields& f) {
            auto& c = object.AddComponent<InterstitialAdController>();
            ApplyFullScreen(c, f);
            c.cooldownSeconds = f.cooldownSeconds;
        });
    engine::RegisterFieldsKind<BannerFields>(
        factory, "BannerAdController", [](engine::GameObject& object, const BannerFields& f) {
            auto& c = object.AddComponent<BannerAdController>();
            if (auto placement = ParseAdPlacement(f.placement)) c.placement = *placement;
            // An unknown position leaves the one the controller was created with, not the "Bottom"
            // of BannerFields, which applies only when the field is left out.
            if (auto position = ParsePosition(f.position)) c.position = *position;
            c.useAdaptiveBanner = f.useAdaptiveBanner;
            c.customWidth = f.customWidth;
            c.customHeight = f.customHeight;
            c.autoLoadOnStart = f.autoLoadOnStart;
            c.showOnLoad = f.showOnLoad;
        });
    engine::RegisterFieldsKind<CheckerFields>(
        factory, "AdsChecker", [](engine::GameObject& object, const CheckerFields& f) {
            auto& c = object.AddComponent<AdsChecker>();
            if (auto format = ParseAdFormat(f.format)) c.format = *format;
            if (auto placement = ParseAdPlacement(f.placement)) c.placement = *placement;
            c.loadOnStart = f.loadOnStart;
            c.showOnStart = f.showOnStart;
        });
    // This kind is registered by type alone, with no settings struct or field copying here.
    factory.Register<BannerWhileVisible>("BannerWhileVisible");
}

}  // namespace OutGame::Ads
