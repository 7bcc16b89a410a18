/*
 * Binds the parts of the placement popup and hands its key and stack events to the controller on
 * the same object. Initialisation switches off the inherited ways of closing before it runs the
 * base step, then finds the parts by path. Without a controller the events do nothing.
 */
#include "presentation/bingo/bless_bingo_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "presentation/bingo/bingo_board_view.h"
#include "presentation/bingo/bingo_slot_ui.h"
#include "presentation/bingo/bless_bingo_popup_controller.h"

namespace {

template <class T>
T* Part(engine::Transform& root, const std::string& path) {
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void BlessBingoPopup::InitializeIfNeeded() {
    // Nothing closes it but its confirm.
    closeButton = nullptr;
    // These settings come before the base call so that it already runs with them, whatever scene
    // data had put there.
    closeButtonPath.clear();
    dimClickToClose = false;
    cancelCloses = false;
    PopupUI::InitializeIfNeeded();
    // Bound parts are kept, so the controller can call this at each opening and only gaps are
    // filled.
    if (!BoardView) BoardView = Part<BingoBoardView>(transform(), boardViewPath);
    if (!SourceBlessSlot) SourceBlessSlot = Part<BingoSlotUI>(transform(), sourceSlotPath);
    if (!RemoveSlot) RemoveSlot = Part<BingoSlotUI>(transform(), removeSlotPath);
    if (!ConfirmButton) ConfirmButton = Part<engine::ui::Button>(transform(), confirmButtonPath);
}

BlessBingoPopupController* BlessBingoPopup::Controller() const {
    return GetComponent<BlessBingoPopupController>();
}

void BlessBingoPopup::OnNavigate(engine::Vec2 direction) {
    if (auto* c = Controller()) c->KeyMove(direction);
}

void BlessBingoPopup::OnSubmit() {
    if (auto* c = Controller()) c->KeySubmit();
}

void BlessBingoPopup::OnCancel() {
    if (auto* c = Controller()) c->KeyCancel();
}

void BlessBingoPopup::OnInfo() {
    if (auto* c = Controller()) c->KeyInfo();
}

// The controller must hear of this to end the placement: it then lifts the pause and opens the
// next queued blessing.
void BlessBingoPopup::OnLeftStack() {
    if (auto* c = Controller()) c->HandleViewLeftStack();
}
