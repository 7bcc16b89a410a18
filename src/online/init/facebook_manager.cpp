/*
 * Starts the Facebook SDK and reports the outcome through events and one pair of callbacks. The
 * SDK answers on two channels: a completion or a "shown" notice finishes the start-up as a
 * success, while a "hidden" notice before that counts as a failure. Each start takes a new attempt
 * number that both channels carry, so late answers to an earlier start are dropped. One manager
 * holds the shared instance and stays alive across scene loads.
 */
#include "online/init/facebook_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"

namespace OutGame::Facebook {

namespace {
engine::Ref<FacebookManager> instance;
}

FacebookManager* FacebookManager::Instance() {
    return instance.get();
}

void FacebookManager::Awake() {
    // The first manager awake keeps the slot; a later one destroys its own game object without
    // claiming it.
    if (instance && instance.get() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
}

void FacebookManager::OnDestroy() {
    // The identity test keeps a destroyed duplicate from clearing the slot of the live manager.
    if (instance.get() == this) instance.Reset();
}

void FacebookManager::LogDebug(const std::string& message) const {
    if (enableLogging) engine::Log::Info("[FacebookManager] ", message);
}

void FacebookManager::LogError(const std::string& message) const {
    engine::Log::Error("[FacebookManager] ", message);
}

void FacebookManager::Initialize(std::function<void()> onSuccess,
                                 std::function<void(const std::string&)> onFailure) {
    if (isInitialized_) {
        LogDebug("Facebook SDK already initialized.");
        if (onSuccess) onSuccess();
        return;
    }
    if (isInitializing_) {
        LogDebug("Facebook SDK initialization already in progress.");
        return;
    }
    // The flags, callbacks and attempt number are set before Init, so an answer given during that
    // call already finds them in place.
    isInitializing_ = true;
    successReported_ = false;
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    const int attempt = ++attempt_;
    LogDebug("Initializing Facebook SDK...");
    // The handlers hold a Ref instead of a bare this, so an answer that comes after the manager is
    // destroyed does nothing.
    engine::Ref<FacebookManager> self(this);
    engine::Result<void> started =
        engine::Runtime::Current().Service<engine::OnlineServices>().social().Init(
            [self, attempt] {
                if (self) self->HandleComplete(attempt);
            },
            [self, attempt](bool shown) {
                if (self) self->HandleVisibility(attempt, shown);
            });
    if (!started) {
        isInitialized_ = false;
        isInitializing_ = false;
        const std::string message =
            "Exception during Facebook SDK initialization: " + started.error().message;
        LogError(message);
        OnInitializationFailed.Invoke(message);
        if (auto failure = std::move(onFailure_)) failure(message);
        onSuccess_ = nullptr;
    }
}

void FacebookManager::HandleComplete(int attempt) {
    // Both channels can report the same start; the first one wins, so success is announced once.
    if (attempt != attempt_ || successReported_) return;
    successReported_ = true;
    isInitialized_ = true;
    isInitializing_ = false;
    LogDebug("Facebook SDK initialized successfully. App ID: " +
             engine::Runtime::Current().Service<engine::OnlineServices>().social().AppId());
    OnInitialized.Invoke();
    onFailure_ = nullptr;
    if (auto success = std::move(onSuccess_)) success();
}

void FacebookManager::HandleVisibility(int attempt, bool shown) {
    if (attempt != attempt_) return;
    if (successReported_) {
        // The SDK is up: a dialog covering the game is no failure of the start-up.
        OnVisibilityChanged.Invoke(shown);
        return;
    }
    if (shown) {
        HandleComplete(attempt);
        return;
    }
    isInitialized_ = false;
    isInitializing_ = false;
    const std::string message = "Facebook SDK initialization failed";
    LogError(message);
    OnInitializationFailed.Invoke(message);
    // Both members are given up before the failure callback runs, so a callback that calls
    // Initialize again can store a new pair that nothing here clears afterwards.
    onSuccess_ = nullptr;
    if (auto failure = std::move(onFailure_)) failure(message);
}

}  // namespace OutGame::Facebook
