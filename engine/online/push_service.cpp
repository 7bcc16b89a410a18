/*
 * Holds each notification in the main-thread queue until its delay is over, then logs it, records
 * it and tells the listeners.
 */
#include "engine/online/push_service.h"

#include "engine/core/main_thread_queue.h"
#include "engine/util/log.h"

namespace engine {

void LocalPush::Send(PushNotification notification, double delaySeconds) {
    queue_.Post([this, notification = std::move(notification)] { Deliver(notification); },
                delaySeconds);
}

void LocalPush::Deliver(const PushNotification& notification) {
    Log::Info("[Push] notification received: \"", notification.title, "\" \"", notification.body,
              "\" link=", notification.link.empty() ? std::string("(none)") : notification.link,
              appFocused_ ? "" : " (in the background)");
    received_.push_back(notification);
    // Focus is read at delivery, so losing it during a 5 second delay marks the notification,
    // whatever the sender had set.
    received_.back().arrivedInBackground = !appFocused_;
    onReceived.Invoke(received_.back());
}

}  // namespace engine
