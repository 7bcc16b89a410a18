/*
 * Shows the real board read-only and turns clicks and keys into tooltip requests. Open binds the
 * player, draws the board and puts the popup on the stack; from then on board events redraw it for
 * as long as the component is enabled. Subscribing needs both a bound player and an enabled
 * component, so whichever of Open and OnEnable comes second does it. Blessings and curses are
 * drawn together on every redraw, the curses read from BingoManager because the event carries only
 * the grid.
 */
#include "presentation/bingo/bless_inventory_controller.h"

#include <cmath>

#include "blessings/bless/bingo_manager.h"
#include "blessings/bless/player_blesses.h"
#include "combat/player/player.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/input_event.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/log.h"
#include "presentation/bingo/bingo_board_view.h"
#include "presentation/bingo/bingo_slot_ui.h"
#include "presentation/bingo/slot_raycast.h"
#include "presentation/popups/popup_ui.h"
#include "presentation/popups/ui_manager.h"

void BlessInventoryController::Awake() {
    if (!popupUI) popupUI = GetComponent<PopupUI>();
    if (!bingoBoardView)
        if (engine::Transform* board = transform().Find("Panel/Board"))
            bingoBoardView = board->gameObject().GetComponent<BingoBoardView>();
}

void BlessInventoryController::OnEnable() {
    runtime_ = &engine::Runtime::Current();
    pointerHandler_ = runtime_->onPlatformEvent.Add(
        [this](const engine::PlatformEvent& e) { OnPlatformEvent(e); });
    if (targetPlayer_) Subscribe();
}

// Uses the runtime saved by OnEnable, so the handler is removed from the same one it was added to.
// Forgetting the pressed slot keeps an old press from pairing with a lift after the next enable.
void BlessInventoryController::OnDisable() {
    if (runtime_) runtime_->onPlatformEvent.Remove(pointerHandler_);
    runtime_ = nullptr;
    pressed_ = nullptr;
    Unsubscribe();
}

void BlessInventoryController::Subscribe() {
    auto* events = EventManager::TryGetInstance();
    if (!events) return;
    // Adding again would overwrite the only stored id, and the earlier handler could then no
    // longer be removed.
    if (subscribed_) events->OnBoardUpdated.Remove(boardHandler_);
    engine::Log::Info("정보 팝업 활성화: 이벤트 구독 및 UI 갱신 시작");
    boardHandler_ =
        events->OnBoardUpdated.Add([this](const BlessBoard& grid) { OnBoardUpdated(grid); });
    subscribed_ = true;
    Refresh();
}

void BlessInventoryController::Unsubscribe() {
    if (!subscribed_) return;
    // Cleared before the lookup, so the state is right even when the event manager is already
    // gone.
    subscribed_ = false;
    if (auto* events = EventManager::TryGetInstance()) {
        events->OnBoardUpdated.Remove(boardHandler_);
        engine::Log::Info("정보 팝업 비활성화: 이벤트 구독 해제");
    }
}

void BlessInventoryController::Open(Player* player) {
    if (!player) {
        engine::Log::Error("플레이어가 지정되지 않아 팝업을 열 수 없습니다.");
        return;
    }
    targetPlayer_ = player;
    if (bingoBoardView) {
        bingoBoardView->SetupSlots(BingoSlotUI::SlotMode::Info);
        bingoBoardView->SetSlotsInteractable(true);
    }
    Refresh();
    SetCursor(0);
    if (isActiveAndEnabled() && !subscribed_) Subscribe();
    if (UIManager* stack = UIManager::TryGetInstance(); stack && popupUI)
        stack->OpenPopup(popupUI.get());
}

void BlessInventoryController::Close() {
    if (UIManager* stack = UIManager::TryGetInstance(); stack && popupUI)
        stack->CloseSpecificPopup(popupUI.get());
}

void BlessInventoryController::Refresh() {
    if (BingoManager* bingo = BingoManager::TryGetInstance())
        OnBoardUpdated(bingo->GetCurrentBoardState());
}

void BlessInventoryController::OnBoardUpdated(const BlessBoard& grid) {
    if (!bingoBoardView) return;
    bingoBoardView->UpdateBoard(grid);
    if (BingoManager* bingo = BingoManager::TryGetInstance())
        bingoBoardView->ShowCursedSlots(bingo->GetCursedSlots());
}

void BlessInventoryController::SetCursor(int cursor) {
    if (!bingoBoardView) return;
    // The old highlight goes first, so setting the cursor to the slot it is already on leaves that
    // slot lit.
    if (BingoSlotUI* old = bingoBoardView->GetSlot(cursor_)) old->HideHighlight();
    cursor_ = cursor;
    if (BingoSlotUI* now = bingoBoardView->GetSlot(cursor_)) now->ShowHighlight();
}

void BlessInventoryController::KeyMove(engine::Vec2 direction) {
    int dx = 0, dy = 0;
    // One step along the stronger axis; a tie goes to the horizontal, so (0.5, 0.5) moves right.
    if (std::abs(direction.x) >= std::abs(direction.y))
        dx = direction.x > 0 ? 1 : (direction.x < 0 ? -1 : 0);
    else
        dy = direction.y > 0 ? -1 : 1;  // up goes to the row above (row 0 is on top)
    // A slot index is row * 4 + column. From 7 (column 3, row 1) a step right gives column 4 and
    // is refused instead of wrapping to 8.
    int x = cursor_ % 4 + dx, y = cursor_ / 4 + dy;
    if (x < 0 || x > 3 || y < 0 || y > 3) return;
    SetCursor(y * 4 + x);
}

void BlessInventoryController::KeyInfo() {
    if (!bingoBoardView) return;
    if (BingoSlotUI* slot = bingoBoardView->GetSlot(cursor_))
        slot->RequestInfo(slot->ScreenPosition());
}

void BlessInventoryController::OnPlatformEvent(const engine::PlatformEvent& event) {
    using Type = engine::PlatformEvent::Type;
    if (!popupUI || !popupUI->IsOpen()) return;
    auto* group = popupUI->canvasGroup();
    if (!group || !group->interactable) return;
    // A click: pressed and lifted on the same slot.
    if (event.type == Type::PointerDown) {
        pressed_ = BingoSlotUnder(event.position);
    } else if (event.type == Type::PointerUp) {
        BingoSlotUI* slot = BingoSlotUnder(event.position);
        // The null check matters: a press and a lift both off the board would otherwise compare
        // equal as null.
        if (slot && slot == pressed_.get()) slot->RequestInfo(event.position);
        pressed_ = nullptr;
    }
}
