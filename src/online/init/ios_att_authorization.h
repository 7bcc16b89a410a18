#pragma once

#include <functional>

#include "engine/core/routine.h"

// The app-tracking permission. This platform has no such prompt, so the real status is
// Restricted: it is answered as it stands, never assumed Authorized.
class IosAttAuthorization {
  public:
    enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    // Calls onCompleted once with the platform's status on its first step.
    static engine::Routine RequestAsync(std::function<void(Status)> onCompleted,
                                        float timeoutSeconds);
    static Status GetCurrentStatus() { return Status::Restricted; }
};
