/*
 * Keeps a list of slot views in step with a board by pushing blessings, curse marks and input
 * state to them by slot index. The slots are collected from the children on first need, so the
 * methods that use them can run before or after waking. Setup draws the current board and can also
 * subscribe to board updates, which then redraw through UpdateBoard until the view is destroyed.
 */
#include "presentation/bingo/bingo_board_view.h"

#include "blessings/bless/bingo_manager.h"
#include "blessings/bless/player_blesses.h"
#include "combat/player/player.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void BingoBoardView::Awake() {
    FindSlots();
}

void BingoBoardView::OnDestroy() {
    // The handler captures this view, so it must be removed before the view goes. The event
    // manager may already be gone by then.
    if (subscribed_)
        if (auto* events = EventManager::TryGetInstance())
            events->OnBoardUpdated.Remove(boardHandler_);
    subscribed_ = false;
}

void BingoBoardView::Setup(Player* player, bool isSelfUpdating) {
    if (!player || !player->gameObject().GetComponent<PlayerBlesses>()) return;
    // A repeated Setup must not add a second handler: only one id is kept, so the first could no
    // longer be removed.
    if (isSelfUpdating && !subscribed_)
        if (auto* events = EventManager::TryGetInstance()) {
            boardHandler_ =
                events->OnBoardUpdated.Add([this](const BlessBoard& grid) { UpdateBoard(grid); });
            subscribed_ = true;
        }
    if (BingoManager* bingo = BingoManager::TryGetInstance())
        UpdateBoard(bingo->GetCurrentBoardState());
}

engine::Vec3 BingoBoardView::GetSlotPosition(int index) {
    BingoSlotUI* slot = GetSlot(index);
    return slot ? slot->transform().position() : engine::Vec3{};
}

void BingoBoardView::FindSlots() {
    // Slots given or found earlier are kept; an empty result is searched for again at the next
    // call.
    if (!slots.empty()) return;
    for (BingoSlotUI* slot : gameObject().GetComponentsInChildren<BingoSlotUI>(true))
        slots.push_back(slot);
}

void BingoBoardView::SetupSlots(BingoSlotUI::SlotMode mode) {
    FindSlots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) slots[i]->Setup(int(i), mode);
}

BingoSlotUI* BingoBoardView::GetSlot(int index) {
    FindSlots();
    if (index < 0 || size_t(index) >= slots.size()) return nullptr;
    return slots[size_t(index)].get();
}

void BingoBoardView::UpdateBoard(const BlessBoard& grid) {
    FindSlots();
    // Slot 6 shows grid[2][1]. The limit of 16 keeps surplus slots from reading past the board.
    for (size_t s = 0; s < slots.size() && s < 16; ++s)
        if (slots[s]) slots[s]->SetBless(grid[s % 4][s / 4]);
}

void BingoBoardView::ShowCursedSlots(const std::vector<bool>& flags) {
    FindSlots();
    // Slots beyond the end of the flags keep the mark they had.
    for (size_t s = 0; s < slots.size() && s < flags.size(); ++s)
        if (slots[s]) slots[s]->SetCursed(flags[s]);
}

void BingoBoardView::SetSlotsInteractable(bool interactable) {
    FindSlots();
    for (const auto& slot : slots)
        if (slot) slot->SetInteractable(interactable);
}
