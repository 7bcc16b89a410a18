#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "presentation/popups/popup_ui.h"

namespace engine {
class LocalizedText;
}

// The two-button prompt: a title and a description bound to string-table entries, a confirm
// and a cancel button. Each open stores the prompt's two one-shot callbacks (either may be
// absent); an answer closes the prompt through the stack first, then raises `onConfirmed` or
// `onCanceled`, then calls its callback, then forgets both callbacks. It opens with the
// confirm button focused.
//
// `unansweredConfirms` (the continue prompt) makes a close that answers neither (a close-all)
// count as a confirm, so the question is always answered. A close button that is not the
// cancel button, and a click on the dim, close it without an answer (the stack's close).
class ConfirmPopupUI : public PopupUI {
  public:
    engine::Ref<engine::LocalizedText> titleText;
    engine::Ref<engine::LocalizedText> descriptionText;
    engine::Ref<engine::ui::Button> confirmButton;
    engine::Ref<engine::ui::Button> cancelButton;
    engine::Delegate<void()> onConfirmed;
    engine::Delegate<void()> onCanceled;
    bool unansweredConfirms = false;

    // Scene data names the parts by child path.
    std::string titleTextPath;
    std::string descriptionTextPath;
    std::string confirmButtonPath = "YesButton";
    std::string cancelButtonPath = "NoButton";

    void Open(const std::string& titleTable, const std::string& titleEntry,
              const std::string& descTable, const std::string& descEntry,
              std::function<void()> onConfirm, std::function<void()> onCancel);
    // Keeps the texts it shows.
    void Open(std::function<void()> onConfirm, std::function<void()> onCancel);
    void SetTitle(const std::string& table, const std::string& entry);
    void SetDescription(const std::string& table, const std::string& entry);
    void HandleConfirmClick();
    void HandleCancelClick();

    bool isOpen() const { return IsOpen(); }
    // 0 the confirm button, 1 the cancel button.
    int focused() const;
    bool awaitingAnswer() const { return onConfirm_ || onCancel_; }

    void InitializeIfNeeded() override;
    void OnLeftStack() override;
    // Right or down focuses cancel, left or up confirm.
    void OnNavigate(engine::Vec2 direction) override;

  protected:
    void OnPopupDeactivated() override;

  private:
    void Answer(bool confirm);

    std::function<void()> onConfirm_;
    std::function<void()> onCancel_;
    std::function<void()> unanswered_;  // the confirm of a close that answered neither
    bool unansweredPending_ = false;
    bool wired_ = false;  // the first open has looked for both buttons
    engine::Ref<engine::ui::Button> wiredConfirm_;
    engine::Ref<engine::ui::Button> wiredCancel_;
    engine::Ref<engine::ui::Button> wiredClose_;
    bool answering_ = false;
};
