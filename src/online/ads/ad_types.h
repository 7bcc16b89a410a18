#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OutGame::Ads {

// Where an ad is used.
enum class AdPlacement {
    ShopMcReroll = 0,
    ShopKarmaReroll = 1,
    OptionBanner = 2,
    GameoverInterstitial = 3
};
// The value is also the index of the format's test unit in AdMobTestIds.
enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };
// The platform production unit ids are chosen for; this build runs on neither store platform.
enum class AdsPlatform { Android, IPhone, Other };

AdsPlatform CurrentAdsPlatform();

// Names print as the enum reads; other values print as their number.
std::string AdPlacementName(AdPlacement placement);
std::string AdFormatName(AdFormat format);
std::optional<AdPlacement> ParseAdPlacement(std::string_view name);
std::optional<AdFormat> ParseAdFormat(std::string_view name);

// The local ad network's test units, one per format, the same on every platform.
struct AdMobTestIds {
    static const char* const Banner;
    static const char* const Interstitial;
    static const char* const Rewarded;
    // "" for a value outside 0 to 2.
    static std::string Get(AdFormat format);
};

// One row of the manifest: the only format a placement may be requested with and its
// production unit ids.
class AdPlacementEntry {
  public:
    AdPlacementEntry() = default;
    AdPlacementEntry(AdPlacement placementValue, AdFormat formatValue, std::string androidId,
                     std::string iosId)
        : placement(placementValue),
          format(formatValue),
          androidUnitId(std::move(androidId)),
          iosUnitId(std::move(iosId)) {}

    AdPlacement Placement() const { return placement; }
    AdFormat Format() const { return format; }
    const std::string& AndroidUnitId() const { return androidUnitId; }
    const std::string& IosUnitId() const { return iosUnitId; }

    // In test mode the format's test unit when there is one (`usedTest` true); otherwise the
    // production id of the platform, "" on any other platform.
    std::string ResolveUnitId(bool useTestUnits, bool& usedTest,
                              AdsPlatform platform = CurrentAdsPlatform()) const;
    std::string ResolveUnitId(bool useTestUnits, AdsPlatform platform = CurrentAdsPlatform()) const;

    AdPlacement placement = AdPlacement::ShopMcReroll;
    AdFormat format = AdFormat::Banner;
    std::string androidUnitId;
    std::string iosUnitId;
};

}  // namespace OutGame::Ads
