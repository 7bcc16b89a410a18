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
};

// The push service: notifications reach the game through `onReceived`, on the main thread.
class PushService {
  public:
    virtual ~PushService() = default;
    Delegate<void(const PushNotification&)> onReceived;
};

// The stand-in of this build: nothing arrives from outside. Tests and replay lines hand it
// notifications, and it delivers each in a later frame (after its delay in unscaled time),
// logging it and keeping it, so a run shows what arrived.
class LocalPush final : public PushService {
  public:
    explicit LocalPush(MainThreadQueue& queue) : queue_(queue) {}

    void Send(PushNotification notification, double delaySeconds = 0);
    const std::vector<PushNotification>& received() const { return received_; }

  private:
    void Deliver(const PushNotification& notification);

    MainThreadQueue& queue_;
    std::vector<PushNotification> received_;
};

}  // namespace engine
