/*
 * Hooks the open-settings input action while enabled and asks for the popup when it fires.
 */
#include "presentation/settings/settings_shortcut.h"

#include "core/flow/game_manager.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/ui_manager.h"

void SettingsShortcut::OnEnable() {
    auto* input = engine::Runtime::Current().TryService<engine::InputSystem>();
    // Without an input system or the action, action_ stays null and the key does nothing.
    action_ = input ? input->FindAction(kActionPath) : nullptr;
    if (action_)
        handler_ = action_->started.Add([this](const engine::InputActionContext&) { TryOpen(); });
}

void SettingsShortcut::OnDisable() {
    if (action_) action_->started.Remove(handler_);
    action_ = nullptr;
}

bool SettingsShortcut::TryOpen() {
    UIManager* stack = UIManager::TryGetInstance();
    // A missing UIManager or GameManager counts as no obstacle, but without a PopupCanvasManager
    // nothing opens and the result is false.
    if (stack && (stack->IsTransitioning() || !stack->popupStack().empty())) return false;
    if (GameManager* game = GameManager::TryGetInstance())
        if (game->onTransition || game->onTeleport) return false;
    PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance();
    return popups && popups->OpenSettingsPopup();
}
