/*
 * Answers a tracking-permission request straight from GetCurrentStatus, without waiting; an empty
 * callback is skipped.
 */
#include "online/init/ios_att_authorization.h"

engine::Routine IosAttAuthorization::RequestAsync(std::function<void(Status)> onCompleted,
                                                  float /*timeoutSeconds*/) {
    if (onCompleted) onCompleted(GetCurrentStatus());
    co_return;
}
