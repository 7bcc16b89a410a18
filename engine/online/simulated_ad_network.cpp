/*
 * Plays scripted ad loads and shows as delayed work on the main-thread queue. Loads, ads and
 * banners take their ids from one counter, and their work is posted under that id, so cancelling
 * the id drops whatever is still waiting. Callers own the ads and banners, while the network keeps
 * raw pointers to them by id; their destructors call Forget to take the pointer out, so the
 * network must outlive them. showing_ holds the id of the one full-screen ad that may be up, or 0.
 */
#include "engine/online/simulated_ad_network.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/main_thread_queue.h"
#include "engine/core/time.h"
#include "engine/util/log.h"

namespace engine {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
    }
    // Reached only by a value that none of the cases names.
    return "Banner";
}

const char* AdPrecisionName(AdPrecision precision) {
    switch (precision) {
        case AdPrecision::Unknown:
            return "Unknown";
        case AdPrecision::Estimated:
            return "Estimated";
        case AdPrecision::PublisherProvided:
            return "PublisherProvided";
        case AdPrecision::Precise:
            return "Precise";
    }
    return "Unknown";
}

namespace {

// The network's own line for each failed load, with the moment it answered, so a run's log
// shows the callers' retry delays.
void LogFailedLoad(AdKind kind, const std::string& unitId, const std::string& message) {
    // Two decimals, cut to the buffer by snprintf: 12.3456 is logged as 12.35.
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", Time::unscaledTime());
    Log::Info("[AdNetwork] ", AdKindName(kind), " load", unitId.empty() ? "" : " of ", unitId,
              " failed at ", at, " s: ", message);
}

}  // namespace

// A handle owned by the caller; the network drives its state. Destroying it while it shows frees
// the screen and drops its pending events, so onClosed is not heard.
class SimulatedAdNetwork::FullScreen final : public FullScreenAd {
  public:
    FullScreen(SimulatedAdNetwork& network, uint64_t id, AdKind kind)
        : network_(network), id_(id), kind_(kind) {}
    ~FullScreen() override { network_.Forget(id_); }

    AdKind kind() const override { return kind_; }
    void Show(std::function<void(const AdReward&)> onReward) override {
        network_.ShowFullScreen(*this, std::move(onReward));
    }

    SimulatedAdNetwork& network_;
    const uint64_t id_;
    const AdKind kind_;
    // Set by the first Show that finds the screen free, even if presenting then fails: an ad gets
    // one try.
    bool used_ = false;
    std::function<void(const AdReward&)> onReward_;
};

// On screen once both loaded_ and visible_ hold, in either order: a Show before the load's answer
// is remembered and takes effect when the answer comes.
class SimulatedAdNetwork::Banner final : public BannerView {
  public:
    Banner(SimulatedAdNetwork& network, uint64_t id, AdSize size, AdPosition position)
        : network_(network), id_(id), size_(size), position_(position) {}
    ~Banner() override { network_.Forget(id_); }

    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }

    // Starts over: waiting work of an earlier load is dropped, an unreported impression included,
    // and the banner leaves the screen. visible_ is kept, so a banner that was showing returns by
    // itself when the new load fills.
    void Load() override {
        network_.CancelWork(id_);
        loaded_ = false;
        impressed_ = false;
        if (displayed_) {
            displayed_ = false;
            if (network_.presenter_) network_.presenter_->Remove(id_);
        }
        // Decided at the call and not when the answer arrives, so scripted failures and random
        // draws are used up in the order of the calls.
        std::optional<AdError> failure = network_.NextLoadOutcome();
        ++network_.loadCalls_;
        // The work holds the network and the id, not the banner, and looks the banner up when it
        // runs.
        SimulatedAdNetwork& network = network_;
        const uint64_t id = id_;
        network_.Post(
            id_,
            [&network, id, failure] {
                auto it = network.banners_.find(id);
                if (it == network.banners_.end()) return;
                Banner& banner = *it->second;
                if (failure) {
                    LogFailedLoad(AdKind::Banner, "", failure->message);
                    banner.onLoadFailed.Invoke(*failure);
                    return;
                }
                // Set before onLoaded, so a listener that calls Show displays the banner at once;
                // the Display below then returns early.
                banner.loaded_ = true;
                banner.onLoaded.Invoke();
                if (banner.visible_) banner.Display();
            },
            network_.script_.loadDelaySeconds);
    }
    void Show() override {
        visible_ = true;
        if (loaded_) Display();
    }
    // Also withdraws a Show made before the load finished. loaded_ stays, so a later Show needs no
    // new load.
    void Hide() override {
        visible_ = false;
        if (!displayed_) return;
        displayed_ = false;
        if (network_.presenter_) network_.presenter_->Remove(id_);
    }

  private:
    // Puts the banner up and, the first time after a load, posts its impression and paid event.
    // Hiding and showing again reports neither a second time.
    void Display() {
        if (displayed_) return;
        displayed_ = true;
        if (network_.presenter_) network_.presenter_->ShowBanner(id_, size_, position_);
        if (impressed_) return;
        impressed_ = true;
        SimulatedAdNetwork& network = network_;
        const uint64_t id = id_;
        // Copied now, so a SetScript before the event runs does not change the reported value.
        const AdValue paid = network_.script_.paid;
        network_.Post(
            id_,
            [&network, id, paid] {
                auto it = network.banners_.find(id);
                if (it == network.banners_.end()) return;
                it->second->onImpression.Invoke();
                it->second->onPaid.Invoke(paid);
            },
            0);
    }

    SimulatedAdNetwork& network_;
    const uint64_t id_;
    const AdSize size_;
    const AdPosition position_;
    bool loaded_ = false;
    bool visible_ = false;
    bool displayed_ = false;
    bool impressed_ = false;
};

// The 1 matches the seed of a default Script, for a network used before any SetScript.
SimulatedAdNetwork::SimulatedAdNetwork(MainThreadQueue& queue) : queue_(queue), random_(1) {}

// The queued wrappers capture this, so those still waiting must be cancelled before the members
// go.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    for (const auto& [owner, work] : work_)
        queue_.Cancel(work);
}

// Restarts the random sequence and the failure counters, which are counted down inside script_.
// Work already posted keeps its delay. The seed is read from the member because the parameter has
// been moved from.
void SimulatedAdNetwork::SetScript(Script script) {
    script_ = std::move(script);
    random_.Seed(script_.seed);
}

// Queues work and lists it in work_ under its owner. When the queue runs the wrapper, it looks for
// its own entry: if that is gone the work was cancelled and nothing happens.
uint64_t SimulatedAdNetwork::Post(uint64_t owner, std::function<void()> work, double delaySeconds) {
    // The queue's id is known only after posting; a key of our own finds the entry.
    auto key = std::make_shared<uint64_t>(0);
    uint64_t queued = queue_.Post(
        [this, owner, key, work = std::move(work)] {
            auto range = work_.equal_range(owner);
            for (auto it = range.first; it != range.second; ++it)
                if (it->second == *key) {
                    // Erased before the work runs, because the work may cancel or destroy its own
                    // owner, which would invalidate this iterator.
                    work_.erase(it);
                    work();
                    return;
                }
        },
        delaySeconds);
    *key = queued;
    // Listed only after the queue has accepted it, so this relies on the queue not running work
    // inside its Post: the wrapper would find no entry and skip the work.
    work_.emplace(owner, queued);
    return queued;
}

void SimulatedAdNetwork::CancelWork(uint64_t owner) {
    auto range = work_.equal_range(owner);
    for (auto it = range.first; it != range.second; ++it)
        queue_.Cancel(it->second);
    work_.erase(range.first, range.second);
}

// With initializeAnswers off the call is counted but never answered. Owner 0 is given to no load
// or ad, as nextId_ starts at 1, so an ad's cleanup cannot drop the completion.
void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
    ++initCalls_;
    if (!script_.initializeAnswers || !onComplete) return;
    Post(0, std::move(onComplete), script_.initDelaySeconds);
}

Result<void> SimulatedAdNetwork::SetRequestConfiguration(
    const AdRequestConfiguration& configuration) {
    // A refusal leaves the earlier configuration in place.
    if (script_.configurationFails) return Error("the request configuration was refused");
    configuration_ = configuration;
    return {};
}

// Scripted failures return before the draw, so they do not advance the seeded sequence. With
// loadFailures 2 and fillRate 1, two loads fail and the third fills.
std::optional<AdError> SimulatedAdNetwork::NextLoadOutcome() {
    if (script_.loadFailures > 0) {
        --script_.loadFailures;
        return AdError{0, script_.loadFailureMessage};
    }
    // One draw a load, filled or not, so a seed gives one sequence of answers.
    const double draw = static_cast<double>(random_.NextValue());
    // At a rate of 0.25 a draw of 0.20 fills and 0.30 does not. Rates of 1 and above, or 0 and
    // below, are settled without regard to the draw.
    const bool filled = script_.fillRate >= 1 || (script_.fillRate > 0 && draw < script_.fillRate);
    if (!filled) return AdError{3, kNoFillMessage};
    return std::nullopt;
}

// Returns the load's id at once and calls done later from the queue, unless the load is cancelled
// first.
AdNetwork::LoadId SimulatedAdNetwork::LoadFullScreen(AdKind kind, const std::string& unitId,
                                                     FullScreenLoaded done) {
    ++loadCalls_;
    const LoadId id = nextId_++;
    // An empty unit id fails on its own account and uses up neither a scripted failure nor a draw.
    std::optional<AdError> failure =
        unitId.empty() ? std::optional<AdError>(AdError{1, "The ad unit id is empty"})
                       : NextLoadOutcome();
    Post(
        id,
        [this, kind, unitId, failure, done = std::move(done)] {
            if (failure) {
                LogFailedLoad(kind, unitId, failure->message);
                // The error lives in the queued closure, so the pointer must not be kept after
                // done returns.
                done(nullptr, &*failure);
                return;
            }
            // The ad gets an id of its own, separate from the load's, so cancelling the load
            // afterwards cannot touch the ad's events.
            const uint64_t adId = nextId_++;
            auto ad = std::make_unique<FullScreen>(*this, adId, kind);
            // Registered before the handover, since done may show or destroy the ad right away.
            fullScreens_[adId] = ad.get();
            done(std::move(ad), nullptr);
        },
        script_.loadDelaySeconds);
    return id;
}

// Does nothing once the load has answered, as no work is left under its id.
void SimulatedAdNetwork::CancelLoad(LoadId id) {
    CancelWork(id);
}

std::unique_ptr<BannerView> SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
    (void)unitId;
    const uint64_t id = nextId_++;
    // A running record: the size stays after its banner is destroyed.
    bannerSizes_.push_back(size);
    auto banner = std::make_unique<Banner>(*this, id, size, position);
    banners_[id] = banner.get();
    return banner;
}

AdSize SimulatedAdNetwork::LandscapeAnchoredAdaptiveSize() const {
    const int width = std::max(1, script_.screenWidth);
    // Multiplied before dividing, as the integer quotient would be 0 for widths under 640. Width
    // 640 gives height 50, 320 gives 25 raised to 32, and 1280 gives 100 cut to 90.
    return {width, std::clamp(width * 50 / 640, 32, 90)};
}

// Claims the screen, then posts the whole run of the show under the ad's id: opening and paid
// event, countdown, reward and timed close. Closing or destroying the ad cancels what has not run
// yet.
void SimulatedAdNetwork::ShowFullScreen(FullScreen& ad,
                                        std::function<void(const AdReward&)> onReward) {
    const uint64_t id = ad.id_;
    // Failures are posted too, so the listener hears of them after Show has returned.
    auto fail = [this, id](std::string message) {
        Post(
            id,
            [this, id, message] {
                if (auto it = fullScreens_.find(id); it != fullScreens_.end())
                    it->second->onFailedToPresent.Invoke(AdError{0, message});
            },
            0);
    };
    if (ad.used_) return fail("The ad has already been shown");
    // Refused before used_ is set, so this ad can be tried again when the screen is free.
    if (showing_ != 0) return fail("Another ad is showing");
    ad.used_ = true;
    // Spends the ad but never takes showing_, so another ad can be shown at once.
    if (script_.presentFailures > 0) {
        --script_.presentFailures;
        return fail(script_.presentFailureMessage);
    }
    ad.onReward_ = std::move(onReward);
    showing_ = id;
    const bool rewarded = ad.kind_ == AdKind::Rewarded;
    // A negative time becomes 0, so it is not taken for the -1 that means no countdown.
    const int rewardSeconds = std::max(0, script_.rewardSeconds);
    if (presenter_)
        presenter_->ShowFullScreen(id, ad.kind_, rewarded ? rewardSeconds : -1,
                                   [this, id] { CloseFullScreen(id); });
    const AdValue paid = script_.paid;
    Post(
        id,
        [this, id, paid] {
            auto it = fullScreens_.find(id);
            if (it == fullScreens_.end()) return;
            it->second->onOpened.Invoke();
            // onOpened may have destroyed the ad.
            if (auto again = fullScreens_.find(id); again != fullScreens_.end())
                again->second->onPaid.Invoke(paid);
        },
        0);
    if (rewarded) {
        // With rewardSeconds 3 the countdown is set to 2, 1 and 0 after 1, 2 and 3 seconds.
        for (int s = 1; s <= rewardSeconds; ++s)
            Post(
                id,
                [this, id, left = rewardSeconds - s] {
                    if (presenter_) presenter_->SetCountdown(id, left);
                },
                s);
        const AdReward reward = script_.reward;
        // Posted under the ad's id, so a close before this time cancels the reward.
        Post(
            id,
            [this, id, reward] {
                auto it = fullScreens_.find(id);
                if (it == fullScreens_.end() || !it->second->onReward_) return;
                // Moved out before the call, as the callback may destroy the ad and its onReward_
                // with it.
                auto earned = std::move(it->second->onReward_);
                // A moved-from std::function has an unspecified value, so it is emptied
                // explicitly.
                it->second->onReward_ = nullptr;
                earned(reward);
            },
            rewardSeconds);
    }
    // A time shorter than rewardSeconds ends a rewarded ad unrewarded: 2 against 5 closes it three
    // seconds early.
    if (script_.closeAfterSeconds)
        Post(
            id, [this, id] { CloseFullScreen(id); }, *script_.closeAfterSeconds);
}

// An id that is not on screen is ignored, so a second click, or a timed close after a click, has
// no effect.
void SimulatedAdNetwork::CloseFullScreen(uint64_t id) {
    if (showing_ != id || id == 0) return;
    showing_ = 0;
    // Must come before onClosed is posted below: that uses the same id and would be cancelled too.
    CancelWork(id);
    if (presenter_) presenter_->Remove(id);
    Post(
        id,
        [this, id] {
            if (auto it = fullScreens_.find(id); it != fullScreens_.end())
                it->second->onClosed.Invoke();
        },
        0);
}

bool SimulatedAdNetwork::CloseShowing() {
    if (showing_ == 0) return false;
    CloseFullScreen(showing_);
    return true;
}

// Called by both destructors. An id is in at most one of the two maps, and erasing it from the
// other does nothing. Unlike CloseFullScreen, it posts no onClosed.
void SimulatedAdNetwork::Forget(uint64_t id) {
    CancelWork(id);
    if (showing_ == id) showing_ = 0;
    if (presenter_) presenter_->Remove(id);
    fullScreens_.erase(id);
    banners_.erase(id);
}

}  // namespace engine
