#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/core/task.h"

namespace engine {

class MainThreadQueue;

// The outside sign-in providers (Guest, Google, Apple, Debug). They only decide how one
// sign-in ends: every provider yields the data folder's one local id, so the providers
// carry no account of their own.
struct SignInAnswer {
    enum class Kind { Success, Failure, Cancelled };
    Kind kind = Kind::Success;
    std::string message;  // the failure's text; empty on success
};

class SignInProviders {
  public:
    virtual ~SignInProviders() = default;
    // `provider` is the provider's name as the game spells it ("Guest", "Google", ...).
    virtual Task<SignInAnswer> SignInAsync(const std::string& provider) = 0;
};

// Scripted providers: each sign-in takes the next scripted answer of its provider, or the
// provider's default (success at once unless changed), delivered on the main thread after
// its delay in unscaled time.
class ScriptedSignInProviders final : public SignInProviders {
  public:
    struct Script {
        SignInAnswer answer;
        double delaySeconds = 0;
    };

    explicit ScriptedSignInProviders(MainThreadQueue& queue) : queue_(queue) {}

    Task<SignInAnswer> SignInAsync(const std::string& provider) override;

    void SetDefault(const std::string& provider, Script script) {
        defaults_[provider] = std::move(script);
    }
    void QueueNext(const std::string& provider, Script script) {
        queued_[provider].push_back(std::move(script));
    }
    int calls(const std::string& provider) const;

  private:
    MainThreadQueue& queue_;
    std::map<std::string, Script> defaults_;
    std::map<std::string, std::deque<Script>> queued_;
    std::map<std::string, int> calls_;
};

}  // namespace engine
