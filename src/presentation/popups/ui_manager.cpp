/*
 * Turns requests to open or close into coroutines that edit popupStack_, run the popup's own
 * sequence and wait for it, then hand interactivity to the new top and recompute the pause.
 * activeTransition_ holds the running one, and StartTransition stops it before beginning the next.
 * Closing a popup below the top is the exception: it happens at once, without a transition. Key
 * presses are matched to the top popup at the moment they arrive.
 */
#include "presentation/popups/ui_manager.h"

#include <algorithm>

#include "combat/player/player_controller.h"
#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "presentation/popups/popup_ui.h"

void UIManager::OnSingletonAwake() {}

void UIManager::OnEnable() {
    BindKeys();
}

void UIManager::OnDisable() {
    UnbindKeys();
}

void UIManager::OnSingletonDestroy() {
    // Gives up the manager's share, or play could stay paused with no popup left to release it.
    if (auto* game = GameManager::TryGetInstance()) game->SetPopupPause(this, false);
}

// A null argument would match an entry whose popup was destroyed, so the open and close calls rule
// out null first.
bool UIManager::Contains(const PopupUI* popup) const {
    return std::any_of(popupStack_.begin(), popupStack_.end(),
                       [popup](const engine::Ref<PopupUI>& p) { return p.get() == popup; });
}

PopupUI* UIManager::CurrentOpenPopup() const {
    // A popup destroyed while on the stack is forgotten.
    for (auto it = popupStack_.rbegin(); it != popupStack_.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

void UIManager::OpenPopup(PopupUI* popup) {
    // A popup still playing its close passes these tests, as it has left the stack and is no
    // longer open, so it can be reopened midway.
    if (!popup || Contains(popup) || popup->IsOpen()) return;
    StartTransition(OpenRoutine(engine::Ref<PopupUI>(popup)));
}

void UIManager::CloseSpecificPopup(PopupUI* popup) {
    if (!popup || !Contains(popup)) return;
    if (popup == CurrentOpenPopup()) {
        CloseCurrentPopup();
        return;
    }
    Remove(popup);
    popup->ForceBootOff();
    MakeTopInteractable();
    if (!CurrentOpenPopup() && OnLastPopupClosed) OnLastPopupClosed();
    RefreshPopupPause();
    popup->OnLeftStack();
}

void UIManager::CloseCurrentPopup() {
    if (!CurrentOpenPopup()) return;
    StartTransition(CloseRoutine());
}

void UIManager::CloseAllPopups() {
    if (!CurrentOpenPopup()) return;
    StartTransition(CloseAllRoutine());
}

void UIManager::Remove(PopupUI* popup) {
    // Entries of destroyed popups are swept out along the way.
    std::erase_if(popupStack_,
                  [popup](const engine::Ref<PopupUI>& p) { return !p || p.get() == popup; });
}

void UIManager::StartTransition(engine::Routine routine) {
    if (activeTransition_.IsRunning()) {
        activeTransition_.Stop();
        // The stopped close-all had already emptied popupStack_, so nothing else would close the
        // popups still in its list.
        BootOffCloseAllLeftovers();
    }
    activeTransition_ = StartRoutine(std::move(routine));
}

void UIManager::BootOffCloseAllLeftovers() {
    std::vector<engine::Ref<PopupUI>> left;
    // The list is taken first because OnLeftStack can call back into the manager.
    left.swap(closeAllLeft_);
    for (const engine::Ref<PopupUI>& popup : left) {
        if (popup) popup->ForceBootOff();
        if (popup) popup->OnLeftStack();
    }
}

void UIManager::MakeTopInteractable() {
    PopupUI* top = CurrentOpenPopup();
    if (top && top->canvasGroup()) top->canvasGroup()->interactable = true;
}

engine::Routine UIManager::OpenRoutine(engine::Ref<PopupUI> popup) {
    popup->InitializeIfNeeded();
    isTransitioning_ = true;
    popup->InitializeIfNeeded();
    if (PopupUI* top = CurrentOpenPopup(); top && top->canvasGroup())
        top->canvasGroup()->interactable = false;
    popup->transform().SetAsLastSibling();
    // On the stack and with its manager set before OpenSequence runs: that sequence compares
    // itself with CurrentOpenPopup to decide whether it may become interactable.
    popupStack_.push_back(popup);
    popup->uiManager_ = this;
    engine::RoutineHandle sequence = StartRoutine(popup->OpenSequence());
    co_await sequence;
    MakeTopInteractable();
    RefreshPopupPause();
    activeTransition_ = {};
    isTransitioning_ = false;
}

engine::Routine UIManager::CloseRoutine() {
    isTransitioning_ = true;
    engine::Ref<PopupUI> top(CurrentOpenPopup());
    // Off the stack before its animation, so the popup beneath already counts as the top, though
    // it becomes interactable after the wait.
    Remove(top.get());
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUIPopupSmallClose();
    if (top) {
        // Told once its close has begun, so a reopen from the notice opens it afresh.
        engine::RoutineHandle sequence = StartRoutine(top->CloseSequence());
        if (top) top->OnLeftStack();
        co_await sequence;
    }
    if (CurrentOpenPopup())
        MakeTopInteractable();
    else if (OnLastPopupClosed)
        OnLastPopupClosed();
    RefreshPopupPause();
    activeTransition_ = {};
    isTransitioning_ = false;
}

engine::Routine UIManager::CloseAllRoutine() {
    isTransitioning_ = true;
    closeAllLeft_ = popupStack_;
    popupStack_.clear();
    while (!closeAllLeft_.empty()) {
        engine::Ref<PopupUI> popup = closeAllLeft_.front();
        // Taken out before its close starts. With A, B and C on the stack, a stop while B closes
        // leaves just C to be booted off.
        closeAllLeft_.erase(closeAllLeft_.begin());
        if (!popup) continue;
        engine::RoutineHandle sequence = StartRoutine(popup->CloseSequence());
        if (popup) popup->OnLeftStack();
        co_await sequence;
    }
    if (OnLastPopupClosed) OnLastPopupClosed();
    RefreshPopupPause();
    activeTransition_ = {};
    isTransitioning_ = false;
}

void UIManager::RefreshPopupPause() {
    // One open modal popup anywhere on the stack is enough, so a floating one opened over it does
    // not lift the pause.
    bool paused = std::any_of(popupStack_.begin(), popupStack_.end(), [](const auto& p) {
        return p && p->IsOpen() && p->Behavior() == PopupBehavior::Modal;
    });
    GameManager* game = GameManager::TryGetInstance();
    if (!game) return;
    game->SetPopupPause(this, paused);
    engine::Component* player = game->GetCharacterComponentByIndex(0);
    if (auto* controller = player ? player->GetComponent<PlayerController>() : nullptr)
        controller->OnGameplayPausedExternally();
}

// Interactable is off while the top opens and while a popup above it closes, so keys pressed then
// are dropped.
PopupUI* UIManager::InteractableTop() const {
    PopupUI* top = CurrentOpenPopup();
    if (!top || !top->IsOpen() || !top->canvasGroup() || !top->canvasGroup()->interactable)
        return nullptr;
    return top;
}

void UIManager::BindKeys() {
    auto* input = engine::Runtime::Current().TryService<engine::InputSystem>();
    if (!input) return;
    auto bind = [&](KeyBinding& binding, const char* path, auto onStart) {
        binding.action = input->FindAction(path);
        if (binding.action)
            binding.handler = binding.action->started.Add(
                [this, onStart](const engine::InputActionContext& context) {
                    if (PopupUI* top = InteractableTop()) onStart(*top, context);
                });
    };
    bind(navigate_, "UI/Navigate", [](PopupUI& top, const engine::InputActionContext& c) {
        top.OnNavigate(c.ReadVector2());
    });
    bind(submit_, "UI/Submit",
         [](PopupUI& top, const engine::InputActionContext&) { top.OnSubmit(); });
    bind(cancel_, "UI/Cancel",
         [](PopupUI& top, const engine::InputActionContext&) { top.OnCancel(); });
    bind(info_, "UI/Info", [](PopupUI& top, const engine::InputActionContext&) { top.OnInfo(); });
    if (engine::InputActionMap* map = input->FindMap("UI"); map && !map->enabled()) map->Enable();
}

void UIManager::UnbindKeys() {
    auto* runtime = engine::Runtime::TryCurrent();
    auto* input = runtime ? runtime->TryService<engine::InputSystem>() : nullptr;
    for (auto [binding, path] :
         {std::pair{&navigate_, "UI/Navigate"}, std::pair{&submit_, "UI/Submit"},
          std::pair{&cancel_, "UI/Cancel"}, std::pair{&info_, "UI/Info"}}) {
        // The stored action is used only if the input system still returns that same pointer for
        // the path; otherwise it may be stale and is simply forgotten.
        if (binding->action && input && input->FindAction(path) == binding->action)
            binding->action->started.Remove(binding->handler);
        binding->action = nullptr;
    }
}
