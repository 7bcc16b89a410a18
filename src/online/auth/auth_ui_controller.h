#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/util/delegate.h"
#include "online/auth/auth_manager.h"

namespace engine {
class InputAction;
struct InputActionContext;
}  // namespace engine

namespace OutGame::Auth {

// The login screen of the start scene: a status line, a progress text with an animated dot
// indicator and four buttons (guest, Google and Apple sign-in, sign-out). When it starts it
// stamps the title screen for the analytics durations and asks the auth manager for the
// automatic sign-in; it shows the manager's notices, keeps a success on screen for the
// manager's success delay (unscaled time) and then asks for the scene change, and keeps a
// failure for `failureMessageDuration` before it returns to "Ready" with the buttons open.
//
// The labels draw their text as it is, with no markup, so a failure message from outside
// shows exactly as it came. A failure pause that ends after a newer sign-in began (or after
// a success) leaves the newer one's texts and buttons alone. The keys reach the buttons too:
// "UI/Navigate" moves the highlight between them (the guest button has it first) and
// "UI/Submit" presses the highlighted one.
class AuthUiController : public engine::Component {
  public:
    engine::Ref<AuthManager> authManager;
    engine::Ref<engine::ui::Text> statusText;
    engine::Ref<engine::ui::Text> loginProcessText;
    engine::Ref<engine::ui::Button> guestButton;
    engine::Ref<engine::ui::Button> googleButton;
    engine::Ref<engine::ui::Button> appleButton;
    engine::Ref<engine::ui::Button> logoutButton;
    std::string nextSceneName = "1.Game";
    std::string loginProcessBaseText = "인증 중";
    float loginIndicatorInterval = 0.3f;
    float failureMessageDuration = 1.2f;
    engine::RoutineHandle indicatorRoutine;

    // Scene files name the labels and buttons by child path from this object; each is
    // looked up when the screen wakes, where the reference is not set already.
    struct Paths {
        std::string statusText;
        std::string loginProcessText;
        std::string guestButton;
        std::string googleButton;
        std::string appleButton;
        std::string logoutButton;
    } paths;

    void BindButtons();
    void UpdateStatus(const std::string& msg);
    void SetInteractable(bool on);
    void HandleStarted(bool isAuto, const std::string& indicatorBase);
    void HandleSucceeded(const AuthSuccessPayload& payload, bool isAuto);
    void HandleFailed(const std::string& error, bool isAuto);
    void StartIndicator(const std::string& baseText);
    void StopIndicator();
    void ResetIndicator();
    engine::Routine IndicatorRoutine(std::string baseText);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ResolvePaths();
    void BindKeys();
    void UnbindKeys();
    void SetFocus(engine::ui::Button* button);
    void OnNavigate(engine::Vec2 direction);
    engine::Routine StartSignIn();
    engine::Routine AfterSuccess();
    engine::Routine AfterFailure(uint64_t attempt);

    // Counts the sign-ins seen starting, so a failure pause knows whether it is still the
    // latest word on the screen.
    uint64_t attempt_ = 0;
    bool succeeded_ = false;
    bool subscribed_ = false;
    engine::HandlerId startedHandler_{};
    engine::HandlerId succeededHandler_{};
    engine::HandlerId failedHandler_{};
    engine::HandlerId interactableHandler_{};
    engine::HandlerId statusHandler_{};
    engine::Ref<engine::ui::Button> focused_;
    engine::InputAction* navigate_ = nullptr;
    engine::InputAction* submit_ = nullptr;
    engine::HandlerId navigateHandler_{};
    engine::HandlerId submitHandler_{};
};

}  // namespace OutGame::Auth
