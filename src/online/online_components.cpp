/*
 * Fills a component factory with the online component kinds, each under the name that scene and
 * template data use for it. Kinds registered in one plain call need nothing more here. The login
 * screen is read into a field struct first, and a builder copies those fields onto the component
 * it adds. The mail and ads kinds come from their own register functions, called last.
 */
#include "online/online_components.h"

#include <cmath>
#include <string>

#include "online/ads/ads_components.h"
#include "online/analytics/analytics_event_manager.h"
#include "online/auth/auth_manager.h"
#include "online/auth/auth_runtime_context.h"
#include "online/auth/auth_ui_controller.h"
#include "online/init/facebook_manager.h"
#include "online/init/fcm_manager.h"
#include "online/init/game_initialization_manager.h"
#include "online/init/push_banner.h"
#include "online/mail/mail_components.h"
#include "online/notices/notice_dim_click_closer.h"
#include "online/notices/notice_system_manager.h"
#include "online/notices/notice_view.h"

namespace {

// The login screen as scene files give it: the labels and buttons by child path.
struct AuthUiFields {
    std::string statusText;
    std::string loginProcessText;
    std::string guestButton;
    std::string googleButton;
    std::string appleButton;
    std::string logoutButton;
    std::string nextSceneName = "1.Game";
    std::string loginProcessBaseText = "인증 중";
    float loginIndicatorInterval = 0.3f;
    float failureMessageDuration = 1.2f;
    TESSERA_FIELDS(statusText, loginProcessText, guestButton, googleButton, appleButton,
                   logoutButton, nextSceneName, loginProcessBaseText, loginIndicatorInterval,
                   failureMessageDuration)
};

// Only reports: the fields stay as read, so an interval of 0 adds a warning and is still 0
// afterwards.
void Check(AuthUiFields& f, engine::JsonReadReport& report) {
    // The finite test is needed beside the comparison because infinity is also above 0.
    if (!(std::isfinite(f.loginIndicatorInterval) && f.loginIndicatorInterval > 0))
        report.warnings.push_back("loginIndicatorInterval: expected a number above 0");
    // Zero and negative durations pass without a warning; only infinities and NaN are reported.
    if (!std::isfinite(f.failureMessageDuration))
        report.warnings.push_back("failureMessageDuration: expected a finite number");
}

}  // namespace

void RegisterOnlineComponents(engine::ComponentFactory& factory) {
    factory.Register<GameInitializationManager>("GameInitializationManager");
    factory.Register<OutGame::Facebook::FacebookManager>("FacebookManager");
    factory.Register<FCMManager>("FCMManager");
    factory.Register<OutGame::Analytics::AnalyticsEventManager>("AnalyticsEventManager");
    factory.Register<OutGame::Auth::AuthManager>("AuthManager");
    factory.Register<OutGame::Auth::AuthRuntimeContext>("AuthRuntimeContext");
    // The builder runs with fields already read, so the controller needs no field list of its own
    // for this kind.
    engine::RegisterFieldsKind<AuthUiFields>(
        factory, "AuthUiController", [](engine::GameObject& object, const AuthUiFields& f) {
            auto& screen = object.AddComponent<OutGame::Auth::AuthUiController>();
            // Filled by position, and all six are strings: two swapped entries would still compile
            // but tie a path to the wrong label or button.
            screen.paths = {f.statusText,   f.loginProcessText, f.guestButton,
                            f.googleButton, f.appleButton,      f.logoutButton};
            screen.nextSceneName = f.nextSceneName;
            screen.loginProcessBaseText = f.loginProcessBaseText;
            screen.loginIndicatorInterval = f.loginIndicatorInterval;
            screen.failureMessageDuration = f.failureMessageDuration;
        });
    factory.Register<PushBannerUI>("PushBannerUI");
    factory.Register<NoticeView>("NoticeView");
    factory.Register<NoticeSystemManager>("NoticeSystemManager");
    factory.Register<NoticeDimClickCloser>("NoticeDimClickCloser");
    RegisterMailComponents(factory);
    OutGame::Ads::RegisterAdsComponents(factory);
}
