#include "engine/online/online_services.h"

#include "engine/core/main_thread_queue.h"
#include "engine/platform/input_event.h"

namespace engine {

OnlineServices::OnlineServices(Runtime& runtime)
    : ownSocial_(std::make_unique<SimulatedSocialSdk>(runtime.Service<MainThreadQueue>())),
      ownSignIn_(std::make_unique<ScriptedSignInProviders>(runtime.Service<MainThreadQueue>())),
      ownUrls_(std::make_unique<LoggingUrlOpener>()),
      ownPush_(std::make_unique<LocalPush>(runtime.Service<MainThreadQueue>())),
      adPlaceholders_(std::make_unique<UiAdPlaceholders>(runtime)),
      ownAds_(std::make_unique<SimulatedAdNetwork>(runtime.Service<MainThreadQueue>())) {
    social_ = ownSocial_.get();
    signIn_ = ownSignIn_.get();
    urls_ = ownUrls_.get();
    push_ = ownPush_.get();
    // Focus goes to ownPush_ rather than push_, so a service installed with UsePush gets none from
    // here.
    focusSubscription_ =
        Subscription::Attach(runtime.onPlatformEvent, [this](const PlatformEvent& event) {
            if (event.type == PlatformEvent::Type::Focus) ownPush_->SetAppFocused(event.focused);
        });
    ownAds_->SetPresenter(adPlaceholders_.get());
    ads_ = ownAds_.get();
}

}  // namespace engine
