/*
 * Passes push notifications on to listeners or turns them into a pending link, and opens links
 * that pass the allow-list. Awake registers the single instance and its push handler;
 * OnPushReceived then splits by how the notification arrived, keeping a background link in
 * pendingDeepLink_ until OnApplicationFocus takes it out. That path and a tapped banner both end
 * in OpenDeepLink, which asks IsLinkAllowed before it reaches the URL opener.
 */
#include "online/init/fcm_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"

namespace {

engine::Ref<FCMManager> instance;

// Leaves the completion to the main-thread queue with the answer true, so the topic calls can
// return a task without contacting a push service.
engine::Task<bool> CompletedSoon() {
    engine::TaskCompletion<bool> done;
    engine::Runtime::Current().Service<engine::MainThreadQueue>().CompleteLater(done, true);
    return done.task();
}

}  // namespace

FCMManager* FCMManager::Instance() {
    return instance.get();
}

void FCMManager::Awake() {
    // A second component destroys its own object and returns before subscribing, so one
    // notification is not handled twice.
    if (instance && instance.get() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
    pushHandler_ =
        engine::Runtime::Current().Service<engine::OnlineServices>().push().onReceived.Add(
            [this](const engine::PushNotification& notification) { OnPushReceived(notification); });
}

void FCMManager::Start() {
    engine::Log::Info("[FCM] TEST_BUILD: FCM disabled, skipping initialization.");
    (void)isInitialized_;
}

void FCMManager::OnDestroy() {
    if (instance.get() == this) instance.Reset();
    // The handler captures this, so it must be removed before the component goes; TryCurrent
    // covers a runtime that is already gone.
    if (pushHandler_ != engine::HandlerId::None)
        if (auto* runtime = engine::Runtime::TryCurrent())
            runtime->Service<engine::OnlineServices>().push().onReceived.Remove(pushHandler_);
    pushHandler_ = engine::HandlerId::None;
}

void FCMManager::OnPushReceived(const engine::PushNotification& notification) {
    engine::Log::Info("[FCM] Notification received: ", notification.title);
    if (notification.arrivedInBackground) {
        // The device showed it; the player comes back through it, so its link waits for the
        // focus to return instead of a banner nobody is looking at.
        if (!notification.link.empty()) {
            engine::Log::Info("[FCM] Pending deep link until the app regains focus: ",
                              notification.link);
            // Only one link is kept: a later background notification with a link replaces it.
            SetPendingDeepLink(notification.link);
        }
        return;
    }
    OnNotificationReceived.Invoke(notification);
}

void FCMManager::OpenNotification(const engine::PushNotification& notification) {
    engine::Log::Info("[FCM] Notification opened: ", notification.title);
    if (!notification.link.empty()) OpenDeepLink(notification.link);
}

void FCMManager::OnApplicationFocus(bool focused) {
    if (!focused || pendingDeepLink_.empty()) return;
    // Emptied before opening, so the next focus does not open the same link again, even when this
    // one is refused.
    std::string link = std::move(pendingDeepLink_);
    pendingDeepLink_.clear();
    OpenDeepLink(link);
}

// The game's scheme with nothing after it is refused, and an https host must equal an entry
// exactly, so a subdomain needs its own entry. With an 11-character host followed by a slash,
// hostStart is 8 and hostEnd 19, and substr takes just the host.
bool FCMManager::IsLinkAllowed(const std::string& url) const {
    if (url.rfind(kGameScheme, 0) == 0) return url.size() > std::string(kGameScheme).size();
    static const std::string kHttps = "https://";
    if (url.rfind(kHttps, 0) != 0) return false;
    const size_t hostStart = kHttps.size();
    size_t hostEnd = url.find_first_of("/?#:@", hostStart);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    // Credentials or a port would let a look-alike pass for an admitted host.
    if (hostEnd < url.size() && (url[hostEnd] == '@' || url[hostEnd] == ':')) return false;
    const std::string host = url.substr(hostStart, hostEnd - hostStart);
    for (const std::string& allowed : allowedLinkHosts)
        if (!allowed.empty() && host == allowed) return true;
    return false;
}

bool FCMManager::OpenDeepLink(const std::string& url) {
    engine::Log::Info("[FCM] OpenDeepLink: ", url);
    if (!IsLinkAllowed(url)) {
        engine::Log::Warning("[FCM] OpenDeepLink refused: the link is not on the allow-list: ",
                             url);
        return false;
    }
    engine::Runtime::Current().Service<engine::OnlineServices>().urls().Open(url);
    return true;
}

engine::Task<bool> FCMManager::SubscribeTopicAsync(const std::string&) {
    engine::Log::Info("[FCM] TEST_BUILD: SubscribeTopicAsync disabled.");
    return CompletedSoon();
}

engine::Task<bool> FCMManager::UnsubscribeTopicAsync(const std::string&) {
    engine::Log::Info("[FCM] TEST_BUILD: UnsubscribeTopicAsync disabled.");
    return CompletedSoon();
}
