#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/util/delegate.h"
#include "engine/util/result.h"

namespace engine {

// The mobile ads network as the game sees it: an initialization, a request configuration,
// full-screen ads (interstitial and rewarded) loaded by unit id, and banner views. Every
// callback and event arrives on the main thread in a later frame, and none arrives after the
// ad (or the load) it belongs to is destroyed (or cancelled).
enum class AdKind { Banner = 0, Interstitial = 1, Rewarded = 2 };
// The network's precision of a paid event's value.
enum class AdPrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
// Where a banner sits on the screen.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

const char* AdKindName(AdKind kind);
const char* AdPrecisionName(AdPrecision precision);

struct AdError {
    int code = 0;
    std::string message;
};

// One paid event: the value in micros of the currency unit.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    AdPrecision precision = AdPrecision::Unknown;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// In the units of the screen's interface canvas.
struct AdSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;
};

struct AdRequestConfiguration {
    std::string maxAdContentRating;
    bool tagForChildDirectedTreatment = false;
};

// A loaded interstitial or rewarded ad. Destroying it is the network's destroy: its events
// stop at once and its placeholder goes.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    Delegate<void()> onOpened;
    Delegate<void(const AdError&)> onFailedToPresent;
    Delegate<void()> onClosed;
    Delegate<void(const AdValue&)> onPaid;

    virtual AdKind kind() const = 0;
    // Shows it once; `onReward` (rewarded ads only) runs when the viewer has earned it.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

// A banner view. Destroying it removes the banner and stops its events.
class BannerView {
  public:
    virtual ~BannerView() = default;
    Delegate<void()> onLoaded;
    Delegate<void(const AdError&)> onLoadFailed;
    Delegate<void()> onClicked;
    Delegate<void()> onOpened;
    Delegate<void()> onClosed;
    Delegate<void(const AdValue&)> onPaid;
    Delegate<void()> onImpression;

    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class AdNetwork {
  public:
    using LoadId = uint64_t;
    // Exactly one of the two is set.
    using FullScreenLoaded = std::function<void(std::unique_ptr<FullScreenAd>, const AdError*)>;

    virtual ~AdNetwork() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // A failure carries the network's message; the configuration is then unchanged.
    virtual Result<void> SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    virtual LoadId LoadFullScreen(AdKind kind, const std::string& unitId,
                                  FullScreenLoaded done) = 0;
    // A load not yet answered is dropped: its callback never runs.
    virtual void CancelLoad(LoadId id) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    // The anchored adaptive banner size for a landscape screen at full width.
    virtual AdSize LandscapeAnchoredAdaptiveSize() const = 0;
};

}  // namespace engine
