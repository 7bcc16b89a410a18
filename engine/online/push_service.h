#pragma once

#include <string>
#include <vector>

#include "engine/util/delegate.h"

namespace engine {

class MainThreadQueue;

// One push notification as the device shows it: a title, a body and the link it opens when
// tapped (empty: it only brings the game forward).
struct PushNotification {
    std::string title;
    std::string body;
    std::string link;
    // Delivered while the game had no focus: the device showed it, not the game.
    bool arrivedInBackground = false;
};

// The push service: notifications reach the game through `onReceived`, on the main thread.
class PushService {
  public:
    virtual ~PushService() = default;
    Delegate<void(const PushNotification&)> onReceived;
};

// The stand-in of this build: nothing arrives from outside. Tests and replay lines hand it
// notifications, and it delivers each in a later frame (after its delay in unscaled time),
// logging it and keeping it, so a run shows what arrived. One delivered while the app is
// unfocused (the window's focus events, SetAppFocused) is marked arrivedInBackground.
class LocalPush final : public PushService {
  public:
    explicit LocalPush(MainThreadQueue& queue) : queue_(queue) {}

    void Send(PushNotification notification, double delaySeconds = 0);
    const std::vector<PushNotification>& received() const { return received_; }
    void SetAppFocused(bool focused) { appFocused_ = focused; }
    bool appFocused() const { return appFocused_; }

  private:
    void Deliver(const PushNotification& notification);

    MainThreadQueue& queue_;
    std::vector<PushNotification> received_;
    bool appFocused_ = true;
};

}  // namespace engine
