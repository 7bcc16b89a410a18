/*
 * Plays one scripted answer to each Init by posting the callbacks to the main-thread queue.
 */
#include "engine/online/social_sdk.h"

#include "engine/core/main_thread_queue.h"

namespace engine {

// The outcome is read at the call, so a later SetScript does not alter an answer already queued.
Result<void> SimulatedSocialSdk::Init(std::function<void()> onInitComplete,
                                      std::function<void(bool viewShown)> onVisibilityChanged) {
    ++initCalls_;
    switch (script_.outcome) {
        case Outcome::Refuse:
            return Error(script_.refusal);
        case Outcome::Never:
            return {};
        case Outcome::Complete:
            queue_.Post([onInitComplete] { onInitComplete(); }, script_.delaySeconds);
            return {};
        case Outcome::Hidden:
            queue_.Post([onVisibilityChanged] { onVisibilityChanged(false); },
                        script_.delaySeconds);
            return {};
        case Outcome::CompleteThenHidden:
            // Both calls share one piece of work, so no other queued work comes between them.
            queue_.Post(
                [onInitComplete, onVisibilityChanged] {
                    onInitComplete();
                    onVisibilityChanged(false);
                },
                script_.delaySeconds);
            return {};
    }
    // Reached only by a value outside Outcome, and acts like Never.
    return {};
}

}  // namespace engine
