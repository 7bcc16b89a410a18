#include "presentation/popups/confirm_popup_ui.h"

#include "combat/player/player_controller.h"
#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/input_event.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/log.h"
#include "presentation/ui_submit.h"

namespace {

engine::ui::Button* ButtonAt(engine::Transform& root, const std::string& path) {
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

void ConfirmPopupUI::Awake() {
    yes_ = ButtonAt(transform(), yesButtonPath);
    no_ = ButtonAt(transform(), noButtonPath);
    if (!yes_ || !no_)
        engine::Log::Warning("[ConfirmPopupUI] '", gameObject().name(), "' lacks a Button at '",
                             yes_ ? noButtonPath : yesButtonPath,
                             "': that answer is reached with the keys only");
    if (yes_) yes_->onClick.Add([this] { Answer(true); });
    if (no_) no_->onClick.Add([this] { Answer(false); });
    if (!open_) SetShown(false);
}

void ConfirmPopupUI::OnEnable() {
    runtime_ = &engine::Runtime::Current();
    submit_ = BindSubmit(submitHandler_, [this] {
        if (!open_) return;
        engine::ui::Button* focused = focused_ == 0 ? yes_.get() : no_.get();
        if (focused)
            focused->Click();
        else
            Answer(focused_ == 0);
    });
    keyHandler_ = runtime_->onPlatformEvent.Add(
        [this](const engine::PlatformEvent& e) { OnPlatformEvent(e); });
}

void ConfirmPopupUI::OnDisable() {
    UnbindSubmit(submit_, submitHandler_);
    if (runtime_) runtime_->onPlatformEvent.Remove(keyHandler_);
}

void ConfirmPopupUI::Open(std::function<void()> onYes, std::function<void()> onNo) {
    onYes_ = std::move(onYes);
    onNo_ = std::move(onNo);
    open_ = true;
    SetShown(true);
    Focus(0);
    RefreshPopupPause(true);
}

void ConfirmPopupUI::Answer(bool yes) {
    if (!open_) return;
    std::function<void()> action = std::move(yes ? onYes_ : onNo_);
    onYes_ = nullptr;
    onNo_ = nullptr;
    open_ = false;
    SetShown(false);
    RefreshPopupPause(false);
    if (action) action();
}

void ConfirmPopupUI::Focus(int index) {
    focused_ = index;
    if (yes_) yes_->SetHighlighted(index == 0);
    if (no_) no_->SetHighlighted(index == 1);
}

void ConfirmPopupUI::OnPlatformEvent(const engine::PlatformEvent& event) {
    if (!open_ || event.type != engine::PlatformEvent::Type::KeyDown) return;
    using engine::Key;
    if (event.key == Key::Left) Focus(0);
    if (event.key == Key::Right) Focus(1);
}

void ConfirmPopupUI::SetShown(bool shown) {
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
}

void ConfirmPopupUI::RefreshPopupPause(bool open) {
    GameManager* game = GameManager::TryGetInstance();
    if (!game) return;
    game->onPopupOpen = open;
    engine::Component* player = game->GetCharacterComponentByIndex(0);
    if (auto* controller = player ? player->GetComponent<PlayerController>() : nullptr)
        controller->OnGameplayPausedExternally();
}
