/*
 * Converts ad placements and formats to and from text and chooses the ad unit id for a placement.
 * ResolveUnitId prefers the test id of the entry's format when test units are asked for, and
 * otherwise takes the id configured for the platform.
 */
#include "online/ads/ad_types.h"

#include "engine/online/simulated_ad_network.h"

namespace OutGame::Ads {

namespace {

// Indexed by the enum's numeric value, so the order must follow AdPlacement, and the bound of 4
// used below must follow the length. The same holds for kFormatNames with AdFormat and 3.
constexpr const char* kPlacementNames[] = {"ShopMcReroll", "ShopKarmaReroll", "OptionBanner",
                                           "GameoverInterstitial"};
constexpr const char* kFormatNames[] = {"Banner", "Interstitial", "Rewarded"};

}  // namespace

const char* const AdMobTestIds::Banner = engine::SimulatedAdNetwork::kTestBannerUnit;
const char* const AdMobTestIds::Interstitial = engine::SimulatedAdNetwork::kTestInterstitialUnit;
const char* const AdMobTestIds::Rewarded = engine::SimulatedAdNetwork::kTestRewardedUnit;

AdsPlatform CurrentAdsPlatform() {
#if defined(__ANDROID__)
    // The platform is fixed at compile time. Apple's headers define TARGET_OS_IPHONE as 0 on
    // macOS, so its value is tested as well, and a Mac build counts as Other.
    return AdsPlatform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return AdsPlatform::IPhone;
#else
    return AdsPlatform::Other;
#endif
}

std::string AdPlacementName(AdPlacement placement) {
    const int i = static_cast<int>(placement);
    // A value outside the table is written as its number, so 7 becomes "7" and the array is not
    // read past its end.
    return i >= 0 && i < 4 ? kPlacementNames[i] : std::to_string(i);
}

std::string AdFormatName(AdFormat format) {
    const int i = static_cast<int>(format);
    return i >= 0 && i < 3 ? kFormatNames[i] : std::to_string(i);
}

// Matches the exact, case-sensitive name; the number text that AdPlacementName gives for an
// unknown value does not parse back.
std::optional<AdPlacement> ParseAdPlacement(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (name == kPlacementNames[i]) return static_cast<AdPlacement>(i);
    return std::nullopt;
}

std::optional<AdFormat> ParseAdFormat(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        if (name == kFormatNames[i]) return static_cast<AdFormat>(i);
    return std::nullopt;
}

std::string AdMobTestIds::Get(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return Banner;
        case AdFormat::Interstitial:
            return Interstitial;
        case AdFormat::Rewarded:
            return Rewarded;
    }
    return "";
}

std::string AdPlacementEntry::ResolveUnitId(bool useTestUnits, bool& usedTest,
                                            AdsPlatform platform) const {
    // Cleared first so that the flag is defined on each return path.
    usedTest = false;
    if (useTestUnits) {
        std::string test = AdMobTestIds::Get(format);
        // Without a test id for the format, the choice falls through to the platform's own unit.
        if (!test.empty()) {
            usedTest = true;
            return test;
        }
    }
    switch (platform) {
        case AdsPlatform::IPhone:
            return iosUnitId;
        case AdsPlatform::Android:
            return androidUnitId;
        // Other has no configured unit, so it gets an id only through the test branch above.
        case AdsPlatform::Other:
            return "";
    }
    return "";
}

// For callers that do not need to know whether a test unit was chosen.
std::string AdPlacementEntry::ResolveUnitId(bool useTestUnits, AdsPlatform platform) const {
    bool usedTest = false;
    return ResolveUnitId(useTestUnits, usedTest, platform);
}

}  // namespace OutGame::Ads
