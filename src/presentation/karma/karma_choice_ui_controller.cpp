/*
 * Fills a set of choice widgets from a list of choices and reports clicks on them. Awake wires
 * each widget's button and blanks it; ShowChoices then binds data to widgets by index and turns
 * the panel on. A click runs the widget's stored callback with its cached copy, which the
 * controller forwards through OnChoiceSelected. A click does not close the panel here, so whoever
 * listens decides when to call Hide.
 */
#include "presentation/karma/karma_choice_ui_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void KarmaChoiceUIController::ChoiceWidget::Initialize(
    std::function<void(const KarmaChoiceData&)> onClicked) {
    callback_ = std::move(onClicked);
    if (!button) return;
    // Earlier listeners go first, so a repeated Initialize does not report one click twice.
    button->onClick.Clear();
    // The widget lives in the controller's list, which keeps its place while it is shown.
    button->onClick.Add([this] { HandleClick(); });
}

void KarmaChoiceUIController::ChoiceWidget::Bind(const KarmaChoiceData& data) {
    cachedData_ = data;
    if (titleLabel) titleLabel->SetText(data.title);
    if (descriptionLabel) descriptionLabel->SetText(data.description);
    if (iconImage) {
        iconImage->SetSprite(data.icon);
        // A choice without an icon switches the image off instead of leaving an empty sprite
        // enabled.
        iconImage->SetEnabled(!data.icon.empty());
    }
    if (button) button->interactable = true;
}

void KarmaChoiceUIController::ChoiceWidget::Clear() {
    cachedData_ = KarmaChoiceData{};
    if (titleLabel) titleLabel->SetText("");
    if (descriptionLabel) descriptionLabel->SetText("");
    if (iconImage) {
        iconImage->SetSprite("");
        iconImage->SetEnabled(false);
    }
    if (button) button->interactable = false;
}

void KarmaChoiceUIController::ChoiceWidget::HandleClick() {
    if (callback_) callback_(cachedData_);
}

void KarmaChoiceUIController::Awake() {
    for (ChoiceWidget& widget : choiceWidgets) {
        widget.Initialize([this](const KarmaChoiceData& data) { HandleChoiceClicked(data); });
        widget.Clear();
    }
    // Only a panel with a canvas group is hidden at start; without one the object keeps the active
    // state it already has.
    if (rootCanvasGroup) SetActive(false);
}

void KarmaChoiceUIController::ShowChoices(const std::vector<KarmaChoiceData>* choices) {
    if (!rootCanvasGroup && !gameObject().activeSelf()) gameObject().SetActive(true);
    // A copy, so the list stays readable after the caller's is gone. Null counts as empty: the
    // panel still opens, with its widgets cleared and off.
    visibleChoices_ = choices ? *choices : std::vector<KarmaChoiceData>{};
    for (size_t i = 0; i < choiceWidgets.size(); ++i) {
        ChoiceWidget& widget = choiceWidgets[i];
        // With 3 widgets and 2 choices, widgets 0 and 1 are bound and widget 2 is hidden. With 4
        // choices the last stays in visibleChoices_ but gets no widget.
        if (i < visibleChoices_.size()) {
            widget.Bind(visibleChoices_[i]);
            ToggleWidget(&widget, true);
        } else {
            widget.Clear();
            ToggleWidget(&widget, false);
        }
    }
    SetActive(true);
}

void KarmaChoiceUIController::SetActive(bool display) {
    if (rootCanvasGroup) {
        rootCanvasGroup->SetAlpha(display ? 1.0f : 0.0f);
        // Alpha alone would leave an unseen panel that still catches clicks, so input follows it.
        rootCanvasGroup->blocksRaycasts = display;
        rootCanvasGroup->interactable = display;
    } else if (gameObject().activeSelf() != display) {
        gameObject().SetActive(display);
    }
}

void KarmaChoiceUIController::ToggleWidget(ChoiceWidget* widget, bool show) {
    if (widget && widget->button) widget->button->gameObject().SetActive(show);
}
