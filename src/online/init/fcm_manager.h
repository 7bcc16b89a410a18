#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/online/push_service.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

// Push notifications. The push service is switched off in this build: its start-up and the
// topic calls only log "TEST_BUILD" lines. A pending link (one a notification tapped outside
// the game would carry) is opened when the app next regains focus. The push stand-in's
// notifications are logged and passed on to `OnNotificationReceived` (the banner shows them);
// a tapped banner hands its notification over through OpenNotification, which opens the link
// at once. One that arrives while the app is unfocused shows no banner: its link becomes the
// pending one. Every link opens only when the allow-list admits it.
class FCMManager : public engine::Component {
  public:
    // The game's own link scheme, always admitted.
    static constexpr const char* kGameScheme = "tessera://";

    static FCMManager* Instance();

    // Hosts admitted over https besides the game's own scheme (a setting; none by default).
    std::vector<std::string> allowedLinkHosts;

    TESSERA_FIELDS(allowedLinkHosts)

    // Opens an admitted link through the URL opener; any other is refused with a warning.
    // True when it was opened.
    bool OpenDeepLink(const std::string& url);
    bool IsLinkAllowed(const std::string& url) const;
    void SetPendingDeepLink(std::string url) { pendingDeepLink_ = std::move(url); }
    const std::string& pendingDeepLink() const { return pendingDeepLink_; }

    engine::Delegate<void(const engine::PushNotification&)> OnNotificationReceived;
    // A tapped notification: its link, when it has one, opens as OpenDeepLink allows.
    void OpenNotification(const engine::PushNotification& notification);

    engine::Task<bool> SubscribeTopicAsync(const std::string& topic);
    engine::Task<bool> UnsubscribeTopicAsync(const std::string& topic);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

  private:
    void OnPushReceived(const engine::PushNotification& notification);

    std::string pendingDeepLink_;
    engine::HandlerId pushHandler_{};
    bool isInitialized_ = false;
};
