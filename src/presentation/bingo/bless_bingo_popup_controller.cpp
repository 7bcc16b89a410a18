/*
 * Runs the placement of one new blessing, from Open to the Closed event. Pointer and key input
 * both go through OnBeginDrag and OnEndDrag, which edit preview_, so the same rules hold for both.
 * The confirm starts a routine that breaks curses under placed blessings, passes the result to the
 * blessing manager and then closes. RaiseClosed ends a placement, lifts the pause and takes the
 * next blessing from the queue.
 */
#include "presentation/bingo/bless_bingo_popup_controller.h"

#include <cmath>
#include <vector>

#include "blessings/bless/bingo_manager.h"
#include "blessings/bless/bless.h"
#include "blessings/bless/bless_instance.h"
#include "blessings/bless/bless_manager.h"
#include "blessings/bless/player_blesses.h"
#include "combat/player/player.h"
#include "core/data/effect.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/platform/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_draw_system.h"
#include "engine/util/log.h"
#include "presentation/bingo/bingo_board_view.h"
#include "presentation/bingo/bingo_slot_ui.h"
#include "presentation/bingo/bless_bingo_popup.h"
#include "presentation/bingo/draggable_icon.h"
#include "presentation/bingo/slot_raycast.h"
#include "presentation/popups/ui_manager.h"

void BlessBingoPopupController::Awake() {
    if (!view) view = GetComponent<BlessBingoPopup>();
}

void BlessBingoPopupController::OnEnable() {
    runtime_ = &engine::Runtime::Current();
    pointerHandler_ = runtime_->onPlatformEvent.Add(
        [this](const engine::PlatformEvent& e) { OnPlatformEvent(e); });
}

void BlessBingoPopupController::OnDisable() {
    // Removed from the runtime it was added to, which is why that pointer is kept. The drag
    // pointer is forgotten too, as its release will not be heard here.
    if (runtime_) runtime_->onPlatformEvent.Remove(pointerHandler_);
    runtime_ = nullptr;
    dragPointer_ = -1;
}

BingoSlotUI* BlessBingoPopupController::SlotUnder(engine::Vec2 screenPoint) {
    return BingoSlotUnder(screenPoint);
}

void BlessBingoPopupController::OnPlatformEvent(const engine::PlatformEvent& event) {
    using Type = engine::PlatformEvent::Type;
    if (!active_ || confirming_ || !view || !view->IsOpen()) return;
    auto* group = view->canvasGroup();
    if (!group || !group->interactable) return;
    // One pointer drags at a time: a second finger is ignored until the first lifts, and a
    // blessing already picked up by key is not picked up again.
    if (event.type == Type::PointerDown && dragPointer_ < 0 && !carrying()) {
        BingoSlotUI* slot = SlotUnder(event.position);
        pressed_ = slot;
        if (!slot || slot == view->RemoveSlot.get()) return;
        int index = slot == view->SourceBlessSlot.get() ? kSourceCursor : slot->GetIndex();
        OnBeginDrag(index);
        // OnBeginDrag may refuse, so the pointer is claimed only if something was picked up.
        // Otherwise pressed_ stays set and the release can still count as a click.
        if (carrying()) {
            dragPointer_ = event.pointerId;
            pressed_ = nullptr;
            if (auto* icon = DraggableIcon::TryGetInstance())
                icon->Show(newlyAcquired_->BaseData().itemIcon, event.position);
        }
    } else if (event.type == Type::PointerUp && dragPointer_ < 0) {
        // A click on a blessing that does not move here asks for its tooltip.
        BingoSlotUI* slot = SlotUnder(event.position);
        // A click needs press and release on the same slot; sliding to another slot asks for
        // nothing.
        if (slot && slot == pressed_.get()) slot->RequestInfo(event.position);
        pressed_ = nullptr;
    } else if (event.type == Type::PointerMove && event.pointerId == dragPointer_) {
        if (auto* icon = DraggableIcon::TryGetInstance()) icon->MoveTo(event.position);
        BingoSlotUI* slot = SlotUnder(event.position);
        // Anywhere but a board slot counts as the source slot, so the highlight returns there when
        // the pointer leaves the board.
        int index = slot && view->BoardView && slot != view->SourceBlessSlot.get() &&
                            slot != view->RemoveSlot.get()
                        ? slot->GetIndex()
                        : kSourceCursor;
        // Acts only on entering another slot; otherwise each small move would restart the fades
        // and the hover sound.
        if (index != cursor_) {
            SetCursor(index);
            if (index >= 0) Sound("BingoSlotHover");
        }
    } else if (event.type == Type::PointerUp && event.pointerId == dragPointer_) {
        dragPointer_ = -1;
        if (auto* icon = DraggableIcon::TryGetInstance()) icon->Hide();
        BingoSlotUI* slot = SlotUnder(event.position);
        bool onBoard =
            slot && slot != view->SourceBlessSlot.get() && slot != view->RemoveSlot.get();
        // No target means a drop off the board, and the blessing goes back to where it was picked
        // up.
        OnEndDrag(onBoard ? std::optional<int>(slot->GetIndex()) : std::nullopt);
    }
}

void BlessBingoPopupController::Sound(const char* action) {
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUISound(action, 1);
}

// Shares ownership of the blessing for as long as the placement lasts. A null blessing is ignored,
// and one that arrives during another placement waits in the queue.
void BlessBingoPopupController::Open(Player& player, std::shared_ptr<BlessInstance> acquired) {
    if (!acquired) return;
    if (active_) {
        // The first placement commits before this one begins.
        queue_.push_back({engine::Ref<Player>(&player), std::move(acquired)});
        return;
    }
    BingoManager* bingo = BingoManager::TryGetInstance();
    // Checked before the active flag and the pause are set, so a failed opening leaves nothing to
    // undo.
    if (!view || !bingo) {
        engine::Log::Error("[BlessBingoPopupController] no placement popup or board: blessing ",
                           acquired->ItemID(), " cannot be placed");
        return;
    }
    active_ = true;
    // Play waits from the first frame of the placement to its close.
    if (auto* game = GameManager::TryGetInstance()) game->SetPopupPause(this, true);
    targetPlayer_ = &player;
    newlyAcquired_ = std::move(acquired);
    blessToMove_ = nullptr;
    removed_ = nullptr;
    originalIndexOfBumpedBless_ = -1;
    sourceSlotIndex_ = kSourceCursor;
    confirmEnabled_ = false;
    confirming_ = false;
    leftStackWhileConfirming_ = false;
    preview_ = bingo->GetCurrentBoardState();
    // Must come before the parts are used below, since this is where those not yet assigned get
    // bound.
    view->InitializeIfNeeded();
    // The popup is used again for later placements. Without this flag each opening would add a
    // handler and one click would run several.
    if (view->ConfirmButton && !wiredConfirm_) {
        wiredConfirm_ = true;
        view->ConfirmButton->persistentOnClick.Add([this] { OnConfirmPlacement(); });
    }
    if (view->BoardView) {
        // Draggable mode still lets a slot answer tooltip requests, which Placement mode refuses.
        view->BoardView->SetupSlots(BingoSlotUI::SlotMode::Draggable);
        view->BoardView->SetSlotsInteractable(true);
        view->BoardView->ShowCursedSlots(bingo->GetCursedSlots());
    }
    if (view->SourceBlessSlot) view->SourceBlessSlot->Setup(-1, BingoSlotUI::SlotMode::Draggable);
    if (view->RemoveSlot) view->RemoveSlot->Setup(-2, BingoSlotUI::SlotMode::Info);
    // Stays off until OnEndDrag has put the new blessing on the board.
    if (view->ConfirmButton) view->ConfirmButton->interactable = false;
    Refresh();
    SetCursor(kSourceCursor);
    // Opened last, with the state set and the slots filled, so the popup never comes up with the
    // previous placement's content.
    if (UIManager* stack = UIManager::TryGetInstance()) stack->OpenPopup(view.get());
}

void BlessBingoPopupController::Refresh() {
    if (!view) return;
    bool placed = false;
    for (const auto& column : preview_)
        for (BlessInstance* cell : column)
            if (cell && cell == newlyAcquired_.get()) placed = true;
    // The source slot shows the new blessing only while it is neither on the board nor carried.
    // Once a curse has consumed it the pointer is null, which empties the slot as well.
    if (view->SourceBlessSlot)
        view->SourceBlessSlot->SetBless(placed || blessToMove_ ? nullptr : newlyAcquired_.get());
    if (view->RemoveSlot) view->RemoveSlot->SetBless(removed_);
    if (view->BoardView) view->BoardView->UpdateBoard(preview_);
}

// Only the new blessing can be picked up: from the source slot before its first drop, or from the
// cell it was last dropped on.
void BlessBingoPopupController::OnBeginDrag(int index) {
    if (!active_ || confirming_ || blessToMove_ || !newlyAcquired_) return;
    BlessInstance* held = nullptr;
    if (index == kSourceCursor) {
        bool placed = false;
        for (const auto& column : preview_)
            for (BlessInstance* cell : column)
                if (cell == newlyAcquired_.get()) placed = true;
        if (!placed) held = newlyAcquired_.get();
    } else if (index >= 0 && index < 16) {
        // The board is indexed by column, then row: index 9 is preview_[1][2].
        held = preview_[size_t(index % 4)][size_t(index / 4)];
    }
    // An empty cell leaves held null and is refused here too, as newlyAcquired_ was checked above.
    if (held != newlyAcquired_.get()) return;  // owned blessings stay where they are
    blessToMove_ = held;
    sourceSlotIndex_ = index;
    // The cell is empty while the blessing is carried; sourceSlotIndex_ remembers it for a drop
    // off the board.
    if (index >= 0) preview_[size_t(index % 4)][size_t(index / 4)] = nullptr;
    Refresh();
}

void BlessBingoPopupController::OnEndDrag(std::optional<int> target) {
    if (!blessToMove_) return;
    if (target && *target >= 0 && *target < 16) {
        // The blessing bumped by the last drop returns before the new target is read, so at most
        // one is displaced. Say the new one bumps A from 5 and then moves to 9, which holds B: A
        // goes back to 5 and B becomes the removed one. Moving back to 5 returns B to 9 and bumps
        // A again.
        if (removed_ && originalIndexOfBumpedBless_ >= 0) {
            int back = originalIndexOfBumpedBless_;
            preview_[size_t(back % 4)][size_t(back / 4)] = removed_;
        }
        removed_ = nullptr;
        originalIndexOfBumpedBless_ = -1;
        int t = *target;
        BlessInstance*& cell = preview_[size_t(t % 4)][size_t(t / 4)];
        if (cell) {
            removed_ = cell;
            originalIndexOfBumpedBless_ = t;
        }
        cell = blessToMove_;
        // Never switched off by a later failed drop, because that puts the blessing back on the
        // cell it came from, still on the board.
        confirmEnabled_ = true;
        if (view && view->ConfirmButton) view->ConfirmButton->interactable = true;
    } else if (sourceSlotIndex_ >= 0) {
        // removed_ is left alone here: the blessing returns to the cell where it bumped that one.
        // When it came from the source slot there is no cell to restore, and Refresh shows it
        // there again.
        preview_[size_t(sourceSlotIndex_ % 4)][size_t(sourceSlotIndex_ / 4)] = blessToMove_;
    }
    Sound("BingoSlotPlace");
    // Cleared before Refresh, which keeps the source slot empty while something is carried.
    blessToMove_ = nullptr;
    sourceSlotIndex_ = kSourceCursor;
    Refresh();
}

void BlessBingoPopupController::OnConfirmPlacement() {
    if (!active_ || confirming_ || !confirmEnabled_) return;
    // Set before the routine starts, so a second click or key press cannot start another commit.
    confirming_ = true;
    if (view && view->ConfirmButton) view->ConfirmButton->interactable = false;
    // Run by the stack, so a popup switched off meanwhile still sees its commit through.
    engine::Component* owner = UIManager::TryGetInstance();
    (owner ? owner : this)->StartRoutine(ConfirmRoutine());
}

engine::Routine BlessBingoPopupController::ConfirmRoutine() {
    // Turns null if the controller is destroyed. It is tested after the wait and after the
    // Confirmed listeners, the points where that can happen, before members are touched again.
    engine::Ref<BlessBingoPopupController> self(this);
    BingoManager* bingo = BingoManager::TryGetInstance();
    std::vector<int> consumedOwned;
    bool broke = false;
    for (int s = 0; s < 16 && bingo; ++s) {
        BlessInstance*& cell = preview_[size_t(s % 4)][size_t(s / 4)];
        // A curse breaks only under a blessing, and takes that blessing with it; an empty cursed
        // slot keeps its curse.
        if (!cell || !bingo->IsSlotCursed(s)) continue;
        // Kept aside because cell is a reference into the board and is emptied before the
        // comparisons below.
        BlessInstance* consumed = cell;
        if (BingoSlotUI* slot = SlotAt(s)) {
            slot->SetCursed(false);
            // The curse's break plays on the slot until the popup closes.
            if (auto* pools = ObjectPoolManager::TryGetInstance())
                if (engine::GameObject* effect = pools->Get<Effect>(
                        kCurseBreakEffectId, &slot->transform(), EffectCategory::UI))
                    spawnedCurseEffects_.push_back(effect);
        }
        cell = nullptr;
        if (consumed == newlyAcquired_.get())
            newlyAcquired_.reset();  // never held: the holder is not touched
        else
            consumedOwned.push_back(consumed->ItemID());
        bingo->CleanseSlot(s);
        if (consumed == removed_) removed_ = nullptr;
        broke = true;
    }
    // An owned blessing a curse consumed leaves the holder, with its record, only when no
    // other slot still shows its id.
    PlayerBlesses* holder =
        targetPlayer_ ? targetPlayer_->gameObject().GetComponent<PlayerBlesses>() : nullptr;
    // Runs after the whole board was scanned, so copies taken by other curses no longer count as
    // shown. If id 7 was consumed in slot 3 but still stands in slot 8, the holder keeps it.
    for (int id : consumedOwned) {
        bool shown = false;
        for (const auto& column : preview_)
            for (BlessInstance* cell : column)
                if (cell && cell->ItemID() == id) shown = true;
        if (shown) continue;
        if (holder) holder->RemoveBlessing(id);
        BingoManager::DropRecords(id);
    }
    // The pause lets the break effects be seen; with no curse broken, the commit follows at once.
    if (broke) {
        Refresh();
        co_await engine::WaitForSeconds(curseEffectDuration);
        if (!self) co_return;
    }
    // The manager and the player are checked here, after the wait, as either may have gone
    // meanwhile. newlyAcquired_ is null if a curse consumed the new blessing.
    if (BlessManager* blesses = BlessManager::TryGetInstance(); blesses && targetPlayer_)
        blesses->ConfirmBlessingPlacement(*targetPlayer_, newlyAcquired_, removed_, preview_);
    Sound("BingoConfirm");
    // Must be cleared before Close, which returns at once while a confirm is running.
    confirming_ = false;
    Confirmed.Invoke();
    if (!self) co_return;
    // The popup left the stack during the confirm, so there is nothing to close there and only the
    // ending held back then remains.
    if (leftStackWhileConfirming_)
        RaiseClosed();
    else
        Close();
}

void BlessBingoPopupController::Close() {
    if (!active_) return;
    if (confirming_) return;  // the confirm closes once it has committed
    UIManager* stack = UIManager::TryGetInstance();
    // On this path the ending relies on the view reporting that it left the stack, which reaches
    // RaiseClosed through HandleViewLeftStack.
    if (stack && view && stack->Contains(view.get()))
        stack->CloseSpecificPopup(view.get());
    else
        RaiseClosed();
}

void BlessBingoPopupController::HandleViewLeftStack() {
    if (!active_) return;
    // Ending now would lift the pause and announce the close before the commit, so the event is
    // only noted for the routine.
    if (confirming_) {
        leftStackWhileConfirming_ = true;
        return;
    }
    RaiseClosed();
}

void BlessBingoPopupController::RaiseClosed() {
    if (!active_) return;
    // Cleared before the listeners run, so Closed is raised once per placement and a listener may
    // open a new one straight away.
    active_ = false;
    if (auto* pools = ObjectPoolManager::TryGetInstance())
        for (const auto& effect : spawnedCurseEffects_)
            if (effect) pools->Return(effect.get());
    spawnedCurseEffects_.clear();
    if (auto* game = GameManager::TryGetInstance()) game->SetPopupPause(this, false);
    if (BingoSlotUI* slot = SlotAt(cursor_)) slot->HideHighlight();
    Closed.Invoke();
    // If a Closed listener has already opened another placement, the queue waits for that one to
    // close.
    if (active_ || queue_.empty()) return;
    Pending next = std::move(queue_.front());
    // Taken off the queue before Open, so the same entry cannot be opened twice.
    queue_.pop_front();
    if (next.player) Open(*next.player, std::move(next.bless));
}

// Null for the confirm cursor, which has no slot: SetCursor highlights the button instead.
BingoSlotUI* BlessBingoPopupController::SlotAt(int cursor) const {
    if (!view) return nullptr;
    if (cursor == kSourceCursor) return view->SourceBlessSlot.get();
    if (cursor >= 0 && cursor < 16 && view->BoardView) return view->BoardView->GetSlot(cursor);
    return nullptr;
}

void BlessBingoPopupController::SetCursor(int cursor) {
    // The old slot is looked up before cursor_ changes; afterwards it could no longer be found.
    if (BingoSlotUI* old = SlotAt(cursor_)) old->HideHighlight();
    if (view && view->ConfirmButton) view->ConfirmButton->SetHighlighted(cursor == kConfirmCursor);
    cursor_ = cursor;
    if (BingoSlotUI* now = SlotAt(cursor_)) now->ShowHighlight();
}

void BlessBingoPopupController::KeyMove(engine::Vec2 direction) {
    if (!active_ || confirming_) return;
    int dx = 0, dy = 0;
    // The longer axis wins and a tie counts as sideways, so a diagonal never moves two ways. A
    // zero direction ends here with dx 0 and no move.
    if (std::abs(direction.x) >= std::abs(direction.y))
        dx = direction.x > 0 ? 1 : (direction.x < 0 ? -1 : 0);
    else
        dy = direction.y > 0 ? -1 : 1;  // up goes to the row above (row 0 is on top)
    int next = cursor_;
    // The source slot sits left of the board: right enters slot 0, and the other directions do
    // nothing.
    if (cursor_ == kSourceCursor) {
        if (dx > 0) next = 0;
    } else if (cursor_ == kConfirmCursor) {
        // The confirm button sits below the board, and up enters slot 12, the first of the bottom
        // row.
        if (dy < 0) next = 12;
    } else {
        // From slot 6 (x 2, y 1) down gives 2 * 4 + 2 = 10. The left column leads to the source
        // slot and the bottom row to the confirm button; at the top and right edges the cursor
        // stays put.
        int x = cursor_ % 4, y = cursor_ / 4;
        if (dx < 0 && x == 0)
            next = kSourceCursor;
        else if (dy > 0 && y == 3)
            next = kConfirmCursor;
        else if (x + dx >= 0 && x + dx < 4 && y + dy >= 0 && y + dy < 4)
            next = (y + dy) * 4 + x + dx;
    }
    if (next == cursor_) return;
    SetCursor(next);
    if (carrying() && next >= 0 && next < 16) Sound("BingoSlotHover");
}

void BlessBingoPopupController::KeySubmit() {
    if (!active_ || confirming_) return;
    // While carrying, submit always puts down. On the source slot or the confirm button that means
    // putting back, so a confirm takes another press.
    if (carrying()) {
        OnEndDrag(cursor_ >= 0 && cursor_ < 16 ? std::optional<int>(cursor_) : std::nullopt);
        return;
    }
    if (cursor_ == kConfirmCursor) {
        OnConfirmPlacement();
        return;
    }
    OnBeginDrag(cursor_);
}

void BlessBingoPopupController::KeyInfo() {
    if (!active_ || confirming_) return;
    // While carrying, the carried blessing; otherwise the one under the cursor.
    // The tooltip stands by the cursor's slot, as it stands by the pointer for a click.
    BingoSlotUI* slot = SlotAt(cursor_);
    engine::Vec2 at = slot ? slot->ScreenPosition() : engine::Vec2{};
    // A carried blessing has been lifted out of its slot, so the request goes straight to the
    // delegate instead of through the slot.
    if (carrying() && newlyAcquired_) {
        if (!BingoSlotUI::OnInfoPopupRequested.empty())
            BingoSlotUI::OnInfoPopupRequested.Invoke(newlyAcquired_.get(), at);
        return;
    }
    if (slot) slot->RequestInfo(at);
}

void BlessBingoPopupController::KeyCancel() {
    if (carrying()) OnEndDrag(std::nullopt);
}
