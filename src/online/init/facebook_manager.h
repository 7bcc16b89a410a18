#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/util/delegate.h"

namespace OutGame::Facebook {

// Wrapper of the social platform's SDK: one start-up at a time, reported through its events
// and the caller's callbacks. Once the SDK has reported success, a later visibility answer
// only reports visibility, and the success callbacks run at most once per start-up.
class FacebookManager : public engine::Component {
  public:
    static FacebookManager* Instance();

    bool enableLogging = true;

    bool IsInitialized() const { return isInitialized_; }
    bool IsInitializing() const { return isInitializing_; }
    engine::Delegate<void()> OnInitialized;
    engine::Delegate<void(const std::string&)> OnInitializationFailed;
    // Whether the game's view is shown, as the SDK reports it after start-up.
    engine::Delegate<void(bool)> OnVisibilityChanged;

    void Initialize(std::function<void()> onSuccess,
                    std::function<void(const std::string&)> onFailure);

    void LogDebug(const std::string& message) const;
    void LogError(const std::string& message) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandleComplete(int attempt);
    void HandleVisibility(int attempt, bool shown);

    bool isInitialized_ = false;
    bool isInitializing_ = false;
    int attempt_ = 0;  // the start-up the SDK's callbacks belong to
    bool successReported_ = false;
    std::function<void()> onSuccess_;
    std::function<void(const std::string&)> onFailure_;
};

}  // namespace OutGame::Facebook
