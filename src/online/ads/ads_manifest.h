#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/util/result.h"
#include "online/ads/ad_types.h"

namespace OutGame::Ads {

// The placements and app ids of the ads, as data (data/online/ads_manifest.json):
//
//   { "androidAppId": "", "iosAppId": "",
//     "placements": [ { "placement": "ShopMcReroll", "format": "Rewarded",
//                       "androidUnitId": "", "iosUnitId": "" } ] }
//
// Placements and formats are written by name; every field is checked when the file loads.
class AdsManifest {
  public:
    const std::string& AndroidAppId() const { return androidAppId; }
    const std::string& IosAppId() const { return iosAppId; }
    std::span<const AdPlacementEntry> Placements() const { return placements; }

    // The platform's app id, "" elsewhere; the flag does not change it.
    std::string GetAppId(bool useTestAds, AdsPlatform platform = CurrentAdsPlatform()) const;
    // The unit id of a placement requested with a format, "" (with a warning) when the
    // placement is missing, the format differs or no id resolves.
    std::string GetAdUnitId(AdPlacement placement, AdFormat format, bool useTestAds,
                            AdsPlatform platform = CurrentAdsPlatform()) const;

    // The four placements with empty ids: the ids live only in the manifest data.
    static AdsManifest CreateDefaultRuntimeManifest();

    // Reads a manifest document; errors name `source` and the field.
    static engine::Result<AdsManifest> FromJsonText(const std::string& text,
                                                    const std::string& source);

    std::string androidAppId;
    std::string iosAppId;
    std::vector<AdPlacementEntry> placements;
};

// The manifests of the run by their path under the content folder ("online/ads_manifest.json"),
// loaded once and kept for the run, so components hold plain pointers to them.
class AdsManifestLibrary : public engine::RuntimeService {
  public:
    explicit AdsManifestLibrary(engine::Runtime&) {}
    static AdsManifestLibrary& Current();

    // Loads (once) `contentRoot / name`; the error names the file and the field.
    engine::Result<const AdsManifest*> Load(const std::filesystem::path& contentRoot,
                                            const std::string& name);

  private:
    std::map<std::string, std::unique_ptr<AdsManifest>, std::less<>> manifests_;
};

}  // namespace OutGame::Ads
