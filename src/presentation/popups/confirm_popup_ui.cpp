/*
 * Takes a prompt from opening to at most one outcome. Open stores the callbacks and pushes the
 * popup on the UIManager stack; a button click reaches Answer, which takes the callbacks, closes
 * through the stack and then reports. A close from elsewhere arrives through OnPopupDeactivated
 * and OnLeftStack, which share answering_ and the stored callbacks to tell an answer in progress
 * from a prompt left unanswered.
 */
#include "presentation/popups/confirm_popup_ui.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/util/log.h"
#include "presentation/popups/ui_manager.h"

namespace {

template <class T>
T* PartAt(engine::Transform& root, const std::string& path) {
    // An empty path means the part is not named in the data, and gives null like a child that is
    // not found.
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void ConfirmPopupUI::InitializeIfNeeded() {
    PopupUI::InitializeIfNeeded();
    // Only references still empty are looked up, so parts set directly win over the paths and
    // repeated calls keep what was found.
    if (!titleText) titleText = PartAt<engine::LocalizedText>(transform(), titleTextPath);
    if (!descriptionText)
        descriptionText = PartAt<engine::LocalizedText>(transform(), descriptionTextPath);
    if (!confirmButton) confirmButton = PartAt<engine::ui::Button>(transform(), confirmButtonPath);
    if (!cancelButton) cancelButton = PartAt<engine::ui::Button>(transform(), cancelButtonPath);
    // Each button is wired once, when first found. Persistent: the stack's close handlers
    // replace only the run-time listeners.
    if (confirmButton && wiredConfirm_ != confirmButton) {
        wiredConfirm_ = confirmButton;
        confirmButton->persistentOnClick.Add([this] { HandleConfirmClick(); });
    }
    if (cancelButton && wiredCancel_ != cancelButton) {
        wiredCancel_ = cancelButton;
        cancelButton->persistentOnClick.Add([this] { HandleCancelClick(); });
    }
    // When the close button is the cancel button itself, the wiring above covers it; a second
    // handler would run HandleCancelClick twice for one click.
    if (closeButton && closeButton != cancelButton && wiredClose_ != closeButton) {
        wiredClose_ = closeButton;
        closeButton->persistentOnClick.Add([this] { HandleCancelClick(); });
    }
}

void ConfirmPopupUI::OnNavigate(engine::Vec2 direction) {
    // Two answers side by side (or one over the other): right or down is the second.
    float main = std::abs(direction.x) >= std::abs(direction.y) ? direction.x : -direction.y;
    // Y points up, so its sign was flipped: (0, -1) gives main = 1 and focuses cancel. A tie such
    // as (1, 1) goes by x, and (0, 0) leaves the focus alone.
    if (main > 0 && cancelButton) SetFocus(cancelButton.get());
    if (main < 0 && confirmButton) SetFocus(confirmButton.get());
}

void ConfirmPopupUI::Open(const std::string& titleTable, const std::string& titleEntry,
                          const std::string& descTable, const std::string& descEntry,
                          std::function<void()> onConfirm, std::function<void()> onCancel) {
    // Needed before the texts are set, because SetTitle and SetDescription skip a text that has
    // not been found yet.
    InitializeIfNeeded();
    SetTitle(titleTable, titleEntry);
    SetDescription(descTable, descEntry);
    Open(std::move(onConfirm), std::move(onCancel));
}

void ConfirmPopupUI::Open(std::function<void()> onConfirm, std::function<void()> onCancel) {
    InitializeIfNeeded();
    if (!wired_ && (!confirmButton || !cancelButton))
        engine::Log::Warning("[ConfirmPopupUI] '", gameObject().name(), "' lacks a Button at '",
                             confirmButton ? cancelButtonPath : confirmButtonPath,
                             "': that answer is reached with the keys only");
    // Set at the first open whatever was found, so the warning above is given at most once per
    // prompt.
    wired_ = true;
    onConfirm_ = std::move(onConfirm);
    onCancel_ = std::move(onCancel);
    UIManager* stack = UIManager::TryGetInstance();
    if (!stack) {
        engine::Log::Error("[ConfirmPopupUI] no UIManager: '", gameObject().name(),
                           "' cannot open");
        return;
    }
    stack->OpenPopup(this);
    // Falls back to the cancel button when there is no confirm button.
    SetFocus(confirmButton ? confirmButton.get() : cancelButton.get());
}

void ConfirmPopupUI::SetTitle(const std::string& table, const std::string& entry) {
    if (titleText) titleText->SetEntry(table, entry);
}

void ConfirmPopupUI::SetDescription(const std::string& table, const std::string& entry) {
    if (descriptionText) descriptionText->SetEntry(table, entry);
}

void ConfirmPopupUI::HandleConfirmClick() {
    Answer(true);
}

void ConfirmPopupUI::HandleCancelClick() {
    Answer(false);
}

void ConfirmPopupUI::Answer(bool confirm) {
    // Drops a click that comes when the prompt is neither open nor holding a callback, such as a
    // second click after the answer has closed it.
    if (!IsOpen() && !awaitingAnswer()) return;
    // Taken first: a close without an animation ends (and forgets the callbacks) at once.
    std::function<void()> callback = std::move(confirm ? onConfirm_ : onCancel_);
    onConfirm_ = nullptr;
    onCancel_ = nullptr;
    // Raised around the close so that notices sent from inside it are not taken for an unanswered
    // close. Notices that come later, after an animation, find both callbacks empty and reach the
    // same result.
    answering_ = true;
    if (UIManager* stack = UIManager::TryGetInstance()) stack->CloseSpecificPopup(this);
    answering_ = false;
    (confirm ? onConfirmed : onCanceled).Invoke();
    // Runs from the local copy after the members were cleared, so it may open this prompt again
    // without its new callbacks being wiped.
    if (callback) callback();
}

void ConfirmPopupUI::OnLeftStack() {
    const bool pending = unansweredPending_ || awaitingAnswer();
    // If the deactivation came first, it has already moved the confirm callback to unanswered_;
    // otherwise the callback is still in its usual place.
    std::function<void()> callback = std::move(unansweredPending_ ? unanswered_ : onConfirm_);
    unansweredPending_ = false;
    unanswered_ = nullptr;
    if (answering_ || !unansweredConfirms || !pending) return;
    onConfirm_ = nullptr;
    onCancel_ = nullptr;
    onConfirmed.Invoke();
    if (callback) callback();
}

// Gives 0 also when no button has the focus, so 0 alone does not prove that the confirm button is
// focused.
int ConfirmPopupUI::focused() const {
    engine::ui::Button* focus = focusedButton();
    return focus && focus == cancelButton.get() ? 1 : 0;
}

void ConfirmPopupUI::OnPopupDeactivated() {
    // A close without an answer switches it off before the stack says it has left: the
    // continue is kept for that notice.
    if (!answering_ && unansweredConfirms && awaitingAnswer()) {
        // A flag of its own, because the confirm callback may be absent while only the cancel one
        // was given; OnLeftStack must still raise onConfirmed then.
        unansweredPending_ = true;
        unanswered_ = std::move(onConfirm_);
    }
    onConfirm_ = nullptr;
    onCancel_ = nullptr;
    PopupUI::OnPopupDeactivated();
}
