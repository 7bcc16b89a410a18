#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "engine/online/ad_network.h"
#include "engine/online/ad_placeholders.h"
#include "engine/online/analytics_service.h"
#include "engine/online/clock_service.h"
#include "engine/online/push_service.h"
#include "engine/online/sign_in_providers.h"
#include "engine/online/simulated_ad_network.h"
#include "engine/online/social_sdk.h"
#include "engine/online/url_opener.h"

namespace engine {

// The outside services of a run, reached as runtime.Service<OnlineServices>(). Each starts as
// its local stand-in (system clock, simulated social SDK and sign-in providers that succeed
// at once, a URL opener that opens nothing, a push service that delivers only what it is handed,
// the simulated ad network with its placeholders); analytics has no default, since its stand-in
// writes into the data folder: the app installs one, tests install theirs. The local push
// follows the window's focus events. Every setter takes
// ownership; the `Use` forms borrow an object the caller keeps alive.
class OnlineServices final : public RuntimeService {
  public:
    explicit OnlineServices(Runtime& runtime);

    ClockService& clock() { return *clock_; }
    AnalyticsService* analytics() { return analytics_; }
    SocialSdk& social() { return *social_; }
    SignInProviders& signIn() { return *signIn_; }
    UrlOpener& urls() { return *urls_; }
    PushService& push() { return *push_; }
    AdNetwork& ads() { return *ads_; }

    // The defaults, for scripting them.
    SimulatedSocialSdk& simulatedSocial() { return *ownSocial_; }
    ScriptedSignInProviders& scriptedSignIn() { return *ownSignIn_; }
    LoggingUrlOpener& loggingUrls() { return *ownUrls_; }
    LocalPush& localPush() { return *ownPush_; }
    SimulatedAdNetwork& simulatedAds() { return *ownAds_; }
    // The simulated ads' placeholders, drawn in the window (and clickable in headless runs).
    UiAdPlaceholders& adPlaceholders() { return *adPlaceholders_; }

    void UseClock(ClockService& clock) { clock_ = &clock; }
    void UseAnalytics(AnalyticsService* analytics) { analytics_ = analytics; }
    void SetAnalytics(std::unique_ptr<AnalyticsService> analytics) {
        ownAnalytics_ = std::move(analytics);
        analytics_ = ownAnalytics_.get();
    }
    void UseSocial(SocialSdk& social) { social_ = &social; }
    void UseSignIn(SignInProviders& signIn) { signIn_ = &signIn; }
    void UseUrls(UrlOpener& urls) { urls_ = &urls; }
    void UsePush(PushService& push) { push_ = &push; }
    void UseAds(AdNetwork& ads) { ads_ = &ads; }

  private:
    SystemClock systemClock_;
    std::unique_ptr<SimulatedSocialSdk> ownSocial_;
    std::unique_ptr<ScriptedSignInProviders> ownSignIn_;
    std::unique_ptr<LoggingUrlOpener> ownUrls_;
    std::unique_ptr<LocalPush> ownPush_;
    std::unique_ptr<AnalyticsService> ownAnalytics_;
    std::unique_ptr<UiAdPlaceholders> adPlaceholders_;
    std::unique_ptr<SimulatedAdNetwork> ownAds_;
    ClockService* clock_ = &systemClock_;
    AnalyticsService* analytics_ = nullptr;
    SocialSdk* social_ = nullptr;
    SignInProviders* signIn_ = nullptr;
    UrlOpener* urls_ = nullptr;
    PushService* push_ = nullptr;
    // The window's focus events, for the push stand-in: what arrives while the game is in
    // the background is a notification of the system, not a banner of the game.
    Subscription focusSubscription_;
    AdNetwork* ads_ = nullptr;
};

}  // namespace engine
