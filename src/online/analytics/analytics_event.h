/*
 * Holds fixed strings for analytics, event names in one struct and sign-in failure reasons in the
 * other, with no state or logic. AnalyticsEventManager writes the names of its own events as
 * literals, so a name changed here must be changed there too. The constants are plain C strings:
 * compare them as std::string or std::string_view, since == on two pointers compares addresses.
 */
#pragma once

namespace OutGame::Analytics {

// The names of the analytics events.
struct AnalyticsEvent {
    // The names from here to spend_virtual_currency are spelled as Firebase predefines them;
    // another spelling would be logged as a separate custom event.
    static constexpr const char* Login = "login";
    static constexpr const char* SignUp = "sign_up";
    static constexpr const char* TutorialBegin = "tutorial_begin";
    static constexpr const char* TutorialComplete = "tutorial_complete";
    static constexpr const char* LevelStart = "level_start";
    static constexpr const char* LevelEnd = "level_end";
    static constexpr const char* LevelUp = "level_up";
    static constexpr const char* Purchase = "purchase";
    static constexpr const char* EarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* SpendVirtualCurrency = "spend_virtual_currency";
    // A custom name: Firebase's own event is spelled unlock_achievement.
    static constexpr const char* AchievementUnlocked = "achievement_unlocked";
    static constexpr const char* ScreenView = "screen_view";
    static constexpr const char* AppOpen = "app_open";
    // The names from here on are the game's own, so their parameters are whatever the logging code
    // sends.
    static constexpr const char* LoginAttempt = "login_attempt";
    static constexpr const char* LoginFailure = "login_failure";
    static constexpr const char* SessionInit = "session_init";
    static constexpr const char* LobbyEnter = "lobby_enter";
    static constexpr const char* CampaignDetails = "campaign_details";
    static constexpr const char* AdRewardedShown = "ad_rewarded_shown";
    static constexpr const char* AdInterstitialShown = "ad_interstitial_shown";
    static constexpr const char* AdBannerShown = "ad_banner_shown";
    static constexpr const char* RoomEnter = "room_enter";
    static constexpr const char* RoomClear = "room_clear";
    static constexpr const char* ItemObtained = "item_obtained";
    static constexpr const char* ItemUsed = "item_used";
    static constexpr const char* PlayerDeath = "player_death";
    static constexpr const char* StageComplete = "stage_complete";
    static constexpr const char* ChapterComplete = "chapter_complete";
    static constexpr const char* ShrineBlessingObtained = "shrine_blessing_obtained";
};

// The reasons a sign-in failure is reported with.
struct AnalyticsErrorReason {
    // LogLoginFailure takes its reason as a plain string and does not check it against this list.
    static constexpr const char* NetworkTimeout = "network_timeout";
    static constexpr const char* NetworkError = "network_error";
    static constexpr const char* AuthDeclined = "auth_declined";
    static constexpr const char* AuthInvalidToken = "auth_invalid_token";
    static constexpr const char* AuthCanceled = "auth_canceled";
    // One reason for the whole range of HTTP statuses 500 to 599; the exact status would have to
    // go into the error detail.
    static constexpr const char* ServerError = "server_5xx";
    static constexpr const char* SdkInitFail = "sdk_init_fail";
    static constexpr const char* Unknown = "unknown";
};

}  // namespace OutGame::Analytics
