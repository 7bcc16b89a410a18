/*
 * Lets the player carry one blessing at a time between slots of the real board, by drag calls or
 * by keys. The whole carry state is the source index: the blessing stays on the real board until
 * the drop, and only its slot's visuals are blanked. OnEndSlotDrag therefore cancels just by
 * redrawing, and otherwise applies the change through BingoManager before redrawing. The key
 * methods go through the same begin and end calls, so both inputs follow the same rules.
 */
#include "presentation/bingo/bless_rearrange_controller.h"

#include <cmath>

#include "blessings/bless/bingo_manager.h"
#include "combat/player/player.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "presentation/bingo/bingo_board_view.h"
#include "presentation/bingo/bingo_slot_ui.h"
#include "presentation/popups/popup_ui.h"
#include "presentation/popups/ui_manager.h"

namespace {

void Sound(const char* action) {
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUISound(action, 1);
}

}  // namespace

void BlessRearrangeController::Awake() {
    if (!rearrangePopupUI) rearrangePopupUI = GetComponent<PopupUI>();
    if (!bingoBoardView)
        if (engine::Transform* board = transform().Find("Panel/Board"))
            bingoBoardView = board->gameObject().GetComponent<BingoBoardView>();
}

void BlessRearrangeController::Open(Player& player) {
    targetPlayer_ = &player;
    // Drops a carry left over from an earlier opening; the Refresh below redraws the slot it had
    // blanked.
    sourceSlotIndex_ = -1;
    if (bingoBoardView) {
        bingoBoardView->SetupSlots(BingoSlotUI::SlotMode::Draggable);
        bingoBoardView->SetSlotsInteractable(true);
    }
    Refresh();
    SetCursor(0);
    if (UIManager* stack = UIManager::TryGetInstance(); stack && rearrangePopupUI)
        stack->OpenPopup(rearrangePopupUI.get());
}

void BlessRearrangeController::Close() {
    if (UIManager* stack = UIManager::TryGetInstance(); stack && rearrangePopupUI)
        stack->CloseSpecificPopup(rearrangePopupUI.get());
}

void BlessRearrangeController::Refresh() {
    BingoManager* bingo = BingoManager::TryGetInstance();
    if (!bingo || !bingoBoardView) return;
    bingoBoardView->UpdateBoard(bingo->GetCurrentBoardState());
    bingoBoardView->ShowCursedSlots(bingo->GetCursedSlots());
}

void BlessRearrangeController::OnBeginSlotDrag(int index) {
    BingoManager* bingo = BingoManager::TryGetInstance();
    // A second pick-up during a carry is ignored, as it would overwrite the source index and leave
    // the first slot blank.
    if (!bingo || index < 0 || index >= 16 || carrying()) return;
    // The board is indexed column first: slot 6 is [2][1].
    if (!bingo->GetCurrentBoardState()[size_t(index % 4)][size_t(index / 4)]) return;
    sourceSlotIndex_ = index;
    if (BingoSlotUI* slot = SlotAt(index)) slot->ClearSlotVisuals();
}

void BlessRearrangeController::OnEndSlotDrag(std::optional<int> target) {
    if (!carrying()) return;  // a drag from an empty slot changes nothing
    BingoManager* bingo = BingoManager::TryGetInstance();
    const int from = sourceSlotIndex_;
    // Cleared ahead of every exit and board call, so the carry is over whether the drop is
    // accepted or refused.
    sourceSlotIndex_ = -1;
    // Only the target is tested for a curse; a blessing may be carried away from a cursed slot.
    if (!bingo || !target || *target < 0 || *target >= 16 || bingo->IsSlotCursed(*target)) {
        Refresh();
        Sound("Cancel");
        return;
    }
    const int to = *target;
    BlessBoard board = bingo->GetCurrentBoardState();
    BlessInstance*& source = board[size_t(from % 4)][size_t(from / 4)];
    BlessInstance*& dest = board[size_t(to % 4)][size_t(to / 4)];
    // The swap is made on the local copy and takes effect through UpdateBoardState. From 6 to 9 it
    // exchanges [2][1] and [1][2]. A drop on the source slot itself also comes here and leaves the
    // grid as it was.
    if (dest) {
        std::swap(source, dest);
        bingo->UpdateBoardState(board);
    } else {
        bingo->MoveBlessing(from % 4, from / 4, to % 4, to / 4);
    }
    Sound("BingoSlotPlace");
    Refresh();
}

BingoSlotUI* BlessRearrangeController::SlotAt(int cursor) const {
    return bingoBoardView && cursor >= 0 && cursor < 16 ? bingoBoardView->GetSlot(cursor) : nullptr;
}

void BlessRearrangeController::SetCursor(int cursor) {
    if (BingoSlotUI* old = SlotAt(cursor_)) old->HideHighlight();
    cursor_ = cursor;
    if (BingoSlotUI* now = SlotAt(cursor_)) now->ShowHighlight();
}

void BlessRearrangeController::KeyMove(engine::Vec2 direction) {
    int dx = 0, dy = 0;
    if (std::abs(direction.x) >= std::abs(direction.y))
        dx = direction.x > 0 ? 1 : (direction.x < 0 ? -1 : 0);
    else
        dy = direction.y > 0 ? -1 : 1;
    int next = cursor_;
    if (cursor_ == kConfirmCursor) {
        // Up from the confirm button leads to slot 12, the left end of the bottom row, whichever
        // column the cursor came down from. Other directions do nothing there.
        if (dy < 0) next = 12;
    } else {
        int x = cursor_ % 4, y = cursor_ / 4;
        if (dy > 0 && y == 3)
            next = kConfirmCursor;
        else if (x + dx >= 0 && x + dx < 4 && y + dy >= 0 && y + dy < 4)
            next = (y + dy) * 4 + x + dx;
    }
    if (next == cursor_) return;
    SetCursor(next);
    if (carrying() && next < 16) Sound("BingoSlotHover");
}

void BlessRearrangeController::KeySubmit() {
    if (carrying()) {
        // Enter on the confirm button during a carry only puts the blessing back; it takes another
        // Enter to close.
        OnEndSlotDrag(cursor_ < 16 ? std::optional<int>(cursor_) : std::nullopt);
        return;
    }
    if (cursor_ == kConfirmCursor) {
        Close();
        return;
    }
    OnBeginSlotDrag(cursor_);
}

void BlessRearrangeController::KeyInfo() {
    BingoManager* bingo = BingoManager::TryGetInstance();
    BingoSlotUI* slot = SlotAt(cursor_);
    engine::Vec2 at = slot ? slot->ScreenPosition() : engine::Vec2{};
    // The carried blessing is read from the board, where it still sits in the source slot. Over
    // the confirm button there is no slot, so the position passed is the zero vector.
    if (carrying() && bingo) {
        BlessInstance* held = bingo->GetCurrentBoardState()[size_t(sourceSlotIndex_ % 4)]
                                                           [size_t(sourceSlotIndex_ / 4)];
        if (held && !BingoSlotUI::OnInfoPopupRequested.empty())
            BingoSlotUI::OnInfoPopupRequested.Invoke(held, at);
        return;
    }
    if (slot) slot->RequestInfo(at);
}

// The result tells the popup whether the key was used up; false leaves it free to handle cancel
// itself.
bool BlessRearrangeController::KeyCancel() {
    if (!carrying()) return false;
    OnEndSlotDrag(std::nullopt);
    return true;
}
