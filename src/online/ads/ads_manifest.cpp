/*
 * Reads manifest documents, keeps them for the run and answers id lookups from them. Load takes a
 * path to the parsed manifest: a cached one is returned directly, otherwise the file is read,
 * FromJsonText checks it field by field, and the result is stored. Parsing stops at the first
 * error and returns no partial manifest. Lookups on a loaded manifest do not fail hard: they log a
 * warning and return "", which callers treat as having no ad.
 */
#include "online/ads/ads_manifest.h"

#include <nlohmann/json.hpp>

#include "engine/util/log.h"
#include "engine/util/read_file.h"

namespace OutGame::Ads {

namespace {

using Json = nlohmann::json;

std::string Bool(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::string AdsManifest::GetAppId(bool useTestAds, AdsPlatform platform) const {
    (void)useTestAds;
    switch (platform) {
        case AdsPlatform::IPhone:
            return iosAppId;
        case AdsPlatform::Android:
            return androidAppId;
        case AdsPlatform::Other:
            return "";
    }
    // Reached only for a value outside the enum, which a cast can produce; the switch covers every
    // named platform.
    return "";
}

std::string AdsManifest::GetAdUnitId(AdPlacement placement, AdFormat format, bool useTestAds,
                                     AdsPlatform platform) const {
    const AdPlacementEntry* entry = nullptr;
    // The first matching row wins. FromJsonText refuses a second row for the same placement, but
    // rows put into the public vector by code are not checked.
    for (const AdPlacementEntry& row : placements)
        if (row.placement == placement) {
            entry = &row;
            break;
        }
    if (!entry) {
        engine::Log::Warning("[AdsManifest] Placement ", AdPlacementName(placement),
                             " not configured.");
        return "";
    }
    // A mismatch is refused instead of resolved, because a unit id belongs to one format: the id
    // of a Banner row must not go out with a Rewarded request.
    if (entry->format != format) {
        engine::Log::Warning("[AdsManifest] Format mismatch for placement ",
                             AdPlacementName(placement),
                             ". Configured: ", AdFormatName(entry->format),
                             ", Requested: ", AdFormatName(format), ".");
        return "";
    }
    bool usedTest = false;
    std::string id = entry->ResolveUnitId(useTestAds, usedTest, platform);
    if (id.empty()) {
        engine::Log::Warning("[AdsManifest] Unit id empty for ", AdPlacementName(placement), "/",
                             AdFormatName(format), " (test:", Bool(useTestAds), ").");
        return "";
    }
    // Reached with a usable id that is not a test unit although test mode was asked for, so the
    // request would go out with the production id. It is logged but not refused.
    if (useTestAds && !usedTest)
        engine::Log::Warning("[AdsManifest] Test unit id missing for ", AdPlacementName(placement),
                             "/", AdFormatName(format),
                             ". Falling back to default test id or production id.");
    return id;
}

AdsManifest AdsManifest::CreateDefaultRuntimeManifest() {
    AdsManifest manifest;
    manifest.placements = {
        {AdPlacement::ShopMcReroll, AdFormat::Rewarded, "", ""},
        {AdPlacement::ShopKarmaReroll, AdFormat::Rewarded, "", ""},
        {AdPlacement::OptionBanner, AdFormat::Banner, "", ""},
        {AdPlacement::GameoverInterstitial, AdFormat::Interstitial, "", ""},
    };
    return manifest;
}

engine::Result<AdsManifest> AdsManifest::FromJsonText(const std::string& text,
                                                      const std::string& source) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is reported as an ordinary error.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return engine::Error(source + ": not a JSON document");
    // Builds messages such as "online/ads_manifest.json: placements[0].format: is missing".
    auto fail = [&](const std::string& field, const std::string& problem) {
        return engine::Error(source + ": " + field + ": " + problem);
    };
    if (!json.is_object()) return fail("(top)", "must be an object");
    // Unknown keys are errors, so a misspelt "iosAppID" is reported instead of silently leaving
    // the id empty. "_note" is accepted at this level only; inside a row it is refused.
    for (const auto& [key, value] : json.items())
        if (key != "_note" && key != "androidAppId" && key != "iosAppId" && key != "placements")
            return fail(key, "unknown field");
    AdsManifest manifest;
    // An absent key counts as success and leaves `out` unchanged; a key that is present must hold
    // text, so null is an error. The empty optional means no error, hence the `if (auto e = ...)`
    // pattern below.
    auto text_ = [&](const Json& object, const std::string& path, const char* key,
                     std::string& out) -> std::optional<engine::Error> {
        auto it = object.find(key);
        if (it == object.end()) return std::nullopt;
        if (!it->is_string()) return fail(path + key, "must be text");
        out = it->get<std::string>();
        return std::nullopt;
    };
    if (auto e = text_(json, "", "androidAppId", manifest.androidAppId)) return *e;
    if (auto e = text_(json, "", "iosAppId", manifest.iosAppId)) return *e;
    auto rows = json.find("placements");
    // A document without "placements" is valid and gives a manifest with no rows, where each unit
    // id lookup warns and returns "".
    if (rows == json.end()) return manifest;
    if (!rows->is_array()) return fail("placements", "must be a list");
    for (size_t i = 0; i < rows->size(); ++i) {
        const Json& row = (*rows)[i];
        // Ends in a dot so that field names can be appended. For i = 2 it is "placements[2]."; the
        // next check cuts the last character to name the row itself.
        const std::string path = "placements[" + std::to_string(i) + "].";
        if (!row.is_object()) return fail(path.substr(0, path.size() - 1), "must be an object");
        for (const auto& [key, value] : row.items())
            if (key != "placement" && key != "format" && key != "androidUnitId" &&
                key != "iosUnitId")
                return fail(path + key, "unknown field");
        AdPlacementEntry entry;
        std::string placement, format;
        // Required keys are tested here because text_ would let a missing one pass as empty text.
        if (!row.contains("placement")) return fail(path + "placement", "is missing");
        if (!row.contains("format")) return fail(path + "format", "is missing");
        if (auto e = text_(row, path, "placement", placement)) return *e;
        if (auto e = text_(row, path, "format", format)) return *e;
        if (auto e = text_(row, path, "androidUnitId", entry.androidUnitId)) return *e;
        if (auto e = text_(row, path, "iosUnitId", entry.iosUnitId)) return *e;
        auto parsedPlacement = ParseAdPlacement(placement);
        if (!parsedPlacement)
            return fail(path + "placement", "unknown placement \"" + placement +
                                                "\" (ShopMcReroll, ShopKarmaReroll, OptionBanner, "
                                                "GameoverInterstitial)");
        auto parsedFormat = ParseAdFormat(format);
        if (!parsedFormat)
            return fail(path + "format",
                        "unknown format \"" + format + "\" (Banner, Interstitial, Rewarded)");
        // Compares with the rows accepted so far. Without this a repeated placement would load but
        // never be used, as lookups stop at the first match.
        for (size_t j = 0; j < manifest.placements.size(); ++j)
            if (manifest.placements[j].placement == *parsedPlacement)
                return fail(
                    path + "placement",
                    placement + " is already configured in placements[" + std::to_string(j) + "]");
        entry.placement = *parsedPlacement;
        entry.format = *parsedFormat;
        manifest.placements.push_back(std::move(entry));
    }
    return manifest;
}

AdsManifestLibrary& AdsManifestLibrary::Current() {
    return engine::Runtime::Current().Service<AdsManifestLibrary>();
}

engine::Result<const AdsManifest*> AdsManifestLibrary::Load(
    const std::filesystem::path& contentRoot, const std::string& name) {
    // The cache is keyed by name alone, so contentRoot matters only for the load that succeeds
    // first. Failures are not stored, and a later call reads the file again.
    if (auto it = manifests_.find(name); it != manifests_.end()) return it->second.get();
    // Only relative paths without ".." are accepted. The test is on the text, so a name like
    // "a..b.json" is refused too.
    if (name.empty() || std::filesystem::path(name).is_absolute() ||
        name.find("..") != std::string::npos)
        return engine::Error("\"" + name + "\" is not a file under the content folder");
    auto text = engine::ReadFile(contentRoot / name);
    if (!text) return engine::Error(name + ": cannot be read");
    auto manifest = AdsManifest::FromJsonText(text.value(), name);
    if (!manifest) return manifest.error();
    auto owned = std::make_unique<AdsManifest>(std::move(manifest).value());
    // Taken before the move, which leaves `owned` null. The manifest sits on the heap and no entry
    // is removed here, so the pointer stays valid as the map grows.
    const AdsManifest* kept = owned.get();
    manifests_.emplace(name, std::move(owned));
    return kept;
}

}  // namespace OutGame::Ads
