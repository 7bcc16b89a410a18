/*
 * Answers each sign-in from its provider's queue or default, and completes the task later through
 * the main-thread queue.
 */
#include "engine/online/sign_in_providers.h"

#include "engine/core/main_thread_queue.h"

namespace engine {

Task<SignInAnswer> ScriptedSignInProviders::SignInAsync(const std::string& provider) {
    ++calls_[provider];
    Script script;
    // A used-up queue stays in the map, so empty ones must fall through to the default too. With
    // neither, the plain Script means success.
    if (auto queued = queued_.find(provider); queued != queued_.end() && !queued->second.empty()) {
        script = std::move(queued->second.front());
        queued->second.pop_front();
    } else if (auto fallback = defaults_.find(provider); fallback != defaults_.end()) {
        script = fallback->second;
    }
    TaskCompletion<SignInAnswer> done;
    queue_.CompleteLater(done, script.answer, script.delaySeconds);
    return done.task();
}

int ScriptedSignInProviders::calls(const std::string& provider) const {
    auto it = calls_.find(provider);
    return it == calls_.end() ? 0 : it->second;
}

}  // namespace engine
