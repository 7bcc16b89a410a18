/*
 * Ends a run on screen: both the texts and the effect of confirming depend on whether a confirm
 * handler is stored. SetOnConfirm stores it, unlocks the button and writes the texts. Button
 * clicks and the submit action then meet in OnClickConfirm, which spends the handler or, with
 * none, moves on to the shop. Awake looks up the button that the other methods reach through
 * confirmButton_, and they skip it when it is null.
 */
#include "presentation/transitions/result_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/localization/localization.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/transitions/transition_canvas_manager.h"
#include "presentation/ui_submit.h"

namespace {
constexpr const char* kResultTable = "Result";
}

void ResultUI::Awake() {
    engine::Transform* child = transform().Find(confirmButtonPath);
    confirmButton_ = child ? child->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (!confirmButton_)
        engine::Log::Warning("[ResultUI] no Button at '", confirmButtonPath,
                             "' under the result panel: only Submit confirms it");
    else
        clickHandler_ = confirmButton_->onClick.Add([this] { OnClickConfirm(); });
}

void ResultUI::OnEnable() {
    // The action and the id kept here are what OnDisable passes back to unbind.
    submit_ = BindSubmit(submitHandler_, [this] { OnSubmit(); });
}

void ResultUI::OnDisable() {
    UnbindSubmit(submit_, submitHandler_);
}

void ResultUI::SetOnConfirm(std::function<void()> handler) {
    onConfirm_ = std::move(handler);
    if (confirmButton_) confirmButton_->interactable = true;
    ShowOutcomeTexts(static_cast<bool>(onConfirm_));
}

void ResultUI::ShowOutcomeTexts(bool defeat) {
    auto* runtime = engine::Runtime::TryCurrent();
    if (!runtime) return;
    auto& strings = runtime->Service<engine::Localization>();
    const std::pair<const std::string*, const char*> parts[] = {
        {&titleTextPath, defeat ? "UI_Result_Defeat_Title" : "UI_Result_Clear_Title"},
        {&hintTextPath, defeat ? "UI_Result_Defeat_Hint" : "UI_Result_Clear_Hint"},
        {&confirmLabelPath, defeat ? "UI_Result_Defeat_Confirm" : "UI_Result_Clear_Confirm"}};
    for (const auto& [path, entry] : parts) {
        engine::Transform* child = path->empty() ? nullptr : transform().Find(*path);
        auto* text = child ? child->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        // A table without the entry keeps the layout's own text.
        if (text && (strings.Has(strings.selectedLocale(), kResultTable, entry) ||
                     strings.Has(engine::Localization::kFallbackLocale, kResultTable, entry)))
            text->SetText(strings.Get(kResultTable, entry));
    }
}

void ResultUI::OnSubmit() {
    // Submit counts only while the panel itself would take a click.
    if (confirmButton_) {
        confirmButton_->Click();
    } else if (engine::ui::GroupsAllowInput(gameObject())) {
        OnClickConfirm();
    }
}

void ResultUI::OnClickConfirm() {
    if (onConfirm_) {
        // Moved out before the call, so the handler runs once and may itself call SetOnConfirm
        // without destroying the function that is running.
        std::function<void()> handler = std::move(onConfirm_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        onConfirm_ = nullptr;
        // Locked before the call: a handler that stores a new one through SetOnConfirm unlocks the
        // button again, and locking afterwards would undo that.
        if (confirmButton_) confirmButton_->interactable = false;
        handler();
        return;
    }
    if (auto* transitions = TransitionCanvasManager::TryGetInstance())
        transitions->JustHideResultUI();
    if (auto* popups = PopupCanvasManager::TryGetInstance())
        popups->OpenKarmaShop();
    else
        engine::Log::Info("[ResultUI] karma shop skipped: no popup canvas in the scene");
}
