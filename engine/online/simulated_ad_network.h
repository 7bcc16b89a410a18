#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/online/ad_network.h"
#include "engine/util/random.h"

namespace engine {

class MainThreadQueue;

// What the viewer sees of the simulated ads. The window's placeholders are drawn by
// UiAdPlaceholders; without a presenter nothing is drawn and the ads still run.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    // `onClose` is the close button's click. `rewardSeconds` < 0: no countdown.
    virtual void ShowFullScreen(uint64_t id, AdKind kind, int rewardSeconds,
                                std::function<void()> onClose) = 0;
    // Seconds left before the reward; 0 once it is earned.
    virtual void SetCountdown(uint64_t id, int secondsLeft) = 0;
    virtual void ShowBanner(uint64_t id, AdSize size, AdPosition position) = 0;
    // Hides whatever the id shows (full-screen or banner); unknown ids are ignored.
    virtual void Remove(uint64_t id) = 0;
};

// The local ad network of this build. It fills a load with the seeded fill rate after a
// delay; scripted failures come first. A shown full-screen ad opens in the next frame,
// reports its paid event, and closes by its close button (a click, `CloseShowing`) or, when
// `closeAfterSeconds` is set (headless runs), by itself after that time; a rewarded one
// earns its reward after `rewardSeconds`, counting down on screen. Delays count unscaled
// time through the MainThreadQueue.
class SimulatedAdNetwork final : public AdNetwork {
  public:
    // The network's test units, one per format; any other non-empty id is served alike.
    static constexpr const char* kTestBannerUnit = "local-test/banner";
    static constexpr const char* kTestInterstitialUnit = "local-test/interstitial";
    static constexpr const char* kTestRewardedUnit = "local-test/rewarded";
    static constexpr const char* kNoFillMessage = "No fill";

    struct Script {
        bool initializeAnswers = true;
        double initDelaySeconds = 0.1;
        bool configurationFails = false;
        double fillRate = 1;
        uint32_t seed = 1;
        double loadDelaySeconds = 0.5;
        // The next loads that fail, whatever the fill rate, and their message.
        int loadFailures = 0;
        std::string loadFailureMessage = "Scripted load failure";
        // The next shows that fail to present.
        int presentFailures = 0;
        std::string presentFailureMessage = "Scripted presentation failure";
        std::optional<double> closeAfterSeconds;
        int rewardSeconds = 5;
        AdReward reward{"coins", 1};
        AdValue paid{1500, "USD", AdPrecision::Estimated};
        // The canvas width the adaptive banner spans.
        int screenWidth = 640;
    };

    explicit SimulatedAdNetwork(MainThreadQueue& queue);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void SetScript(Script script);
    const Script& script() const { return script_; }
    void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }

    void Initialize(std::function<void()> onComplete) override;
    Result<void> SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    LoadId LoadFullScreen(AdKind kind, const std::string& unitId, FullScreenLoaded done) override;
    void CancelLoad(LoadId id) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    AdSize LandscapeAnchoredAdaptiveSize() const override;

    // The close button of the full-screen ad on screen, as a click. False when none shows.
    bool CloseShowing();
    bool showing() const { return showing_ != 0; }

    int initCalls() const { return initCalls_; }
    int loadCalls() const { return loadCalls_; }
    const AdRequestConfiguration& configuration() const { return configuration_; }
    // Banners made and not destroyed, and the sizes they were made with.
    size_t liveBanners() const { return banners_.size(); }
    const std::vector<AdSize>& bannerSizes() const { return bannerSizes_; }

  private:
    class FullScreen;
    class Banner;
    friend class FullScreen;
    friend class Banner;

    struct Pending {
        LoadId id = 0;
        uint64_t work = 0;
    };

    // The answer of the next load: empty when it fills.
    std::optional<AdError> NextLoadOutcome();
    uint64_t Post(uint64_t owner, std::function<void()> work, double delaySeconds);
    void CancelWork(uint64_t owner);
    void ShowFullScreen(FullScreen& ad, std::function<void(const AdReward&)> onReward);
    void CloseFullScreen(uint64_t id);
    void Forget(uint64_t id);

    MainThreadQueue& queue_;
    Script script_;
    Xorshift128 random_;
    AdPresenter* presenter_ = nullptr;
    AdRequestConfiguration configuration_;
    uint64_t nextId_ = 1;
    // Posted work by the ad or load it belongs to, so a destroyed ad's work never runs.
    std::multimap<uint64_t, uint64_t> work_;
    std::map<uint64_t, FullScreen*> fullScreens_;
    std::map<uint64_t, Banner*> banners_;
    std::vector<AdSize> bannerSizes_;
    uint64_t showing_ = 0;
    int initCalls_ = 0;
    int loadCalls_ = 0;
    bool initialized_ = false;
    std::vector<std::function<void()>> initWaiters_;
};

}  // namespace engine
