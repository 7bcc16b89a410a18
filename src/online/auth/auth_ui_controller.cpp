/*
 * Turns button clicks and key actions into calls on AuthManager, and the manager's notices into
 * texts and button states. The order matters: Awake finds the manager and the widgets, OnEnable
 * subscribes through that manager, and Start begins the automatic sign-in, whose first notices are
 * shown only if the handlers are already in place. HandleStarted opens an attempt, and
 * HandleSucceeded or HandleFailed closes it with a timed routine that asks for the scene change or
 * reopens the screen. Widgets and manager are held as Refs and tested before use, so a screen
 * lacking some of them still runs.
 */
#include "online/auth/auth_ui_controller.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/ui/focus_navigation.h"
#include "engine/util/log.h"
#include "online/analytics/analytics_event_manager.h"

namespace OutGame::Auth {

namespace {

// Fills only an empty slot, so a reference set beforehand wins over the path. An empty path is
// skipped silently; a path without a child, or a child without a T, leaves the slot null and logs
// a warning.
template <class T>
void Resolve(engine::Ref<T>& slot, engine::Transform& root, const std::string& path) {
    if (slot || path.empty()) return;
    engine::Transform* child = root.Find(path);
    slot = child ? child->gameObject().GetComponent<T>() : nullptr;
    if (!slot) engine::Log::Warning("[Auth UI] nothing to show at '", path, "'");
}

}  // namespace

void AuthUiController::Awake() {
    if (!authManager) authManager = AuthManager::Instance();
    ResolvePaths();
    // Must follow ResolvePaths, because a button that is still null gets no click handler.
    BindButtons();
    ResetIndicator();
    UpdateStatus("Ready");
    SetFocus(guestButton.get());
}

void AuthUiController::ResolvePaths() {
    engine::Transform& root = transform();
    Resolve(statusText, root, paths.statusText);
    Resolve(loginProcessText, root, paths.loginProcessText);
    Resolve(guestButton, root, paths.guestButton);
    Resolve(googleButton, root, paths.googleButton);
    Resolve(appleButton, root, paths.appleButton);
    Resolve(logoutButton, root, paths.logoutButton);
}

void AuthUiController::Start() {
    StartRoutine(StartSignIn());
}

engine::Routine AuthUiController::StartSignIn() {
    if (auto* analytics = Analytics::AnalyticsEventManager::TryGetInstance())
        analytics->RecordTitleSceneTime();
    // The answer is not used here, since the outcome reaches the screen through the handlers added
    // in OnEnable.
    if (AuthManager* manager = authManager.get()) co_await manager->TryAutoSignInAsync();
}

void AuthUiController::BindKeys() {
    auto* input = engine::Runtime::Current().TryService<engine::InputSystem>();
    // Holding either action means the keys are bound already. A second pass would add the handlers
    // again and overwrite the ids that UnbindKeys needs to remove the first ones.
    if (!input || navigate_ || submit_) return;
    if ((navigate_ = input->FindAction("UI/Navigate")))
        navigateHandler_ =
            navigate_->started.Add([this](const engine::InputActionContext& context) {
                OnNavigate(context.ReadVector2());
            });
    if ((submit_ = input->FindAction("UI/Submit")))
        submitHandler_ = submit_->started.Add([this](const engine::InputActionContext&) {
            // The focus is read at each press, so moving the highlight needs no new binding.
            if (engine::ui::Button* button = focused_.get()) button->Click();
        });
    if (engine::InputActionMap* map = input->FindMap("UI"); map && !map->enabled()) map->Enable();
}

void AuthUiController::UnbindKeys() {
    // The runtime or the input service may be absent by now; in that case only the two pointers
    // are cleared.
    auto* runtime = engine::Runtime::TryCurrent();
    auto* input = runtime ? runtime->TryService<engine::InputSystem>() : nullptr;
    // navigate_ is a raw pointer, so it is compared with the action the input system knows now
    // before it is dereferenced. If that action is gone or replaced, the old pointer is not
    // touched.
    if (input && navigate_ && input->FindAction("UI/Navigate") == navigate_)
        navigate_->started.Remove(navigateHandler_);
    if (input && submit_ && input->FindAction("UI/Submit") == submit_)
        submit_->started.Remove(submitHandler_);
    // Clearing both pointers is what lets the next BindKeys bind again.
    navigate_ = nullptr;
    submit_ = nullptr;
}

// Keeps at most one button highlighted: the old one is turned off first unless it is the same
// button, and null just clears the focus.
void AuthUiController::SetFocus(engine::ui::Button* button) {
    if (focused_ && focused_.get() != button) focused_->SetHighlighted(false);
    focused_ = button;
    if (button) button->SetHighlighted(true);
}

void AuthUiController::OnNavigate(engine::Vec2 direction) {
    // Missing buttons are left out while the others keep their order, so navigation never lands on
    // a null entry. If no target is found, the highlight stays where it is.
    std::vector<engine::ui::Button*> buttons;
    for (engine::ui::Button* button :
         std::array{guestButton.get(), googleButton.get(), appleButton.get(), logoutButton.get()})
        if (button) buttons.push_back(button);
    if (engine::ui::Button* next = engine::ui::NavigateFocus(buttons, focused_.get(), direction))
        SetFocus(next);
}

void AuthUiController::OnEnable() {
    BindKeys();
    AuthManager* manager = authManager.get();
    // The flag stops a repeated enable from adding the handlers twice. Without a manager it stays
    // false, so a later enable can still subscribe.
    if (!manager || subscribed_) return;
    startedHandler_ = manager->OnSignInStarted.Add(
        [this](bool isAuto, const std::string& text) { HandleStarted(isAuto, text); });
    succeededHandler_ =
        manager->OnSignInSucceeded.Add([this](const AuthSuccessPayload& payload, bool isAuto) {
            HandleSucceeded(payload, isAuto);
        });
    failedHandler_ = manager->OnSignInFailed.Add(
        [this](const std::string& error, bool isAuto) { HandleFailed(error, isAuto); });
    interactableHandler_ =
        manager->OnInteractableChanged.Add([this](bool on) { SetInteractable(on); });
    statusHandler_ =
        manager->OnStatusChanged.Add([this](const std::string& msg) { UpdateStatus(msg); });
    subscribed_ = true;
}

void AuthUiController::OnDisable() {
    UnbindKeys();
    if (!subscribed_) return;
    // Cleared before the manager is tested: the events belong to the manager and go with it, and a
    // later enable must be free to subscribe again.
    subscribed_ = false;
    AuthManager* manager = authManager.get();
    if (!manager) return;
    manager->OnSignInStarted.Remove(startedHandler_);
    manager->OnSignInSucceeded.Remove(succeededHandler_);
    manager->OnSignInFailed.Remove(failedHandler_);
    manager->OnInteractableChanged.Remove(interactableHandler_);
    manager->OnStatusChanged.Remove(statusHandler_);
}

void AuthUiController::BindButtons() {
    // None awaited: the manager's notices tell the screen how each sign-in goes.
    auto signIn = [this](AuthProviderType provider) {
        // Looked up at each click, so a manager destroyed after the binding is not called through
        // an old pointer.
        if (AuthManager* manager = authManager.get())
            (void)manager->ManualSignInAsync(provider, std::nullopt);
    };
    // Each click handler captures its own copy of signIn, because the local lambda ends with this
    // method.
    if (auto* button = guestButton.get())
        button->onClick.Add([signIn] { signIn(AuthProviderType::Guest); });
    if (auto* button = googleButton.get())
        button->onClick.Add([signIn] { signIn(AuthProviderType::Google); });
    if (auto* button = appleButton.get())
        button->onClick.Add([signIn] { signIn(AuthProviderType::Apple); });
    if (auto* button = logoutButton.get())
        button->onClick.Add([this] {
            if (AuthManager* manager = authManager.get()) manager->SignOut();
        });
}

void AuthUiController::UpdateStatus(const std::string& msg) {
    if (auto* label = statusText.get()) label->SetText(msg);
    engine::Log::Info("[Auth UI] ", msg);
}

void AuthUiController::SetInteractable(bool on) {
    for (engine::ui::Button* button :
         std::array{guestButton.get(), googleButton.get(), appleButton.get(), logoutButton.get()})
        if (button) button->SetInteractable(on);
}

void AuthUiController::HandleStarted(bool isAuto, const std::string& indicatorBase) {
    // The number tells a waiting AfterFailure that its pause is outdated. With the default 1.2 s,
    // if attempt 1 fails and attempt 2 starts 0.5 s later, the first pause ends by comparing 1
    // with 2 and changes nothing.
    ++attempt_;
    SetInteractable(false);
    StartIndicator(indicatorBase.empty() ? loginProcessBaseText : indicatorBase);
    UpdateStatus(isAuto ? "자동 로그인 준비 중..." : "로그인 진행 중...");
}

void AuthUiController::HandleSucceeded(const AuthSuccessPayload& payload, bool isAuto) {
    succeeded_ = true;
    // Stopped before the label is written; otherwise the next tick of the animation would replace
    // the final text with dots.
    StopIndicator();
    UpdateStatus(isAuto ? "자동 로그인 완료" : payload.IsNew ? "가입 성공!" : "로그인 성공!");
    if (auto* label = loginProcessText.get())
        label->SetText(isAuto ? "자동 로그인 성공!" : "로그인 성공!");
    StartRoutine(AfterSuccess());
}

engine::Routine AuthUiController::AfterSuccess() {
    AuthManager* manager = authManager.get();
    // A missing manager or a negative delay both give a wait of 0 seconds.
    const float delay = manager ? std::max(0.0f, manager->SuccessVisualDelay()) : 0.0f;
    co_await engine::WaitForSecondsRealtime(delay);
    // The name serves only as a switch here: empty keeps the login screen open, and any other
    // value lets the manager choose the scene change.
    if (nextSceneName.empty()) co_return;
    // Fetched again because the manager may have been destroyed during the wait, which would leave
    // the earlier pointer dangling.
    if ((manager = authManager.get())) manager->GoToGameSceneWithTransition();
}

void AuthUiController::HandleFailed(const std::string& error, bool isAuto) {
    StopIndicator();
    UpdateStatus((isAuto ? "자동 로그인 실패: " : "로그인 실패: ") + error);
    if (auto* label = loginProcessText.get())
        label->SetText(isAuto ? "자동 로그인 실패" : "로그인 실패!");
    // Passing attempt_ by value freezes the number of the sign-in that failed, while the member
    // moves on with later ones.
    StartRoutine(AfterFailure(attempt_));
}

engine::Routine AuthUiController::AfterFailure(uint64_t attempt) {
    co_await engine::WaitForSecondsRealtime(std::max(0.0f, failureMessageDuration));
    // A newer sign-in (or a success) owns the screen now.
    if (attempt != attempt_ || succeeded_) co_return;
    ResetIndicator();
    UpdateStatus("Ready");
    SetInteractable(true);
}

void AuthUiController::StartIndicator(const std::string& baseText) {
    if (!loginProcessText) return;
    // Two animations would write to the same label in turn, so the earlier one ends before a new
    // one starts.
    StopIndicator();
    indicatorRoutine = StartRoutine(IndicatorRoutine(baseText));
    loginProcessText->SetText(baseText);
}

// The text is taken by value because the routine runs on long after the caller's string may be
// gone.
engine::Routine AuthUiController::IndicatorRoutine(std::string baseText) {
    static constexpr std::array<const char*, 3> kSuffixes{".", "..", "..."};
    size_t index = 0;
    // Runs until StopIndicator stops the handle. The index goes 0, 1, 2, 0, giving one, two, three
    // and again one dot; at the default 0.3 s a full cycle takes 0.9 s.
    while (true) {
        if (auto* label = loginProcessText.get()) label->SetText(baseText + kSuffixes[index]);
        index = (index + 1) % kSuffixes.size();
        co_await engine::WaitForSeconds(loginIndicatorInterval);
    }
}

void AuthUiController::StopIndicator() {
    indicatorRoutine.Stop();
    indicatorRoutine = {};
}

void AuthUiController::ResetIndicator() {
    StopIndicator();
    if (auto* label = loginProcessText.get()) label->SetText("");
}

}  // namespace OutGame::Auth
