#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/event_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"

namespace engine {
struct PlatformEvent;
}

class BlessBingoPopup;
class BlessInstance;
class BingoSlotUI;
class Player;

// Drives the placement popup: the new blessing is carried onto a working copy of the board
// (the preview) and nothing reaches the real board before the confirm commits it.
//
// - A drop on an occupied slot puts the occupant in the remove slot; moving on puts it back;
//   a drop off the board returns the new blessing where its carry began.
// - Confirm: every preview blessing on a cursed slot breaks that curse and is consumed (the
//   new blessing, not held yet, never touches the holder; an owned one leaves the holder and
//   its record only when no other slot shows its id); after a break it waits
//   `curseEffectDuration` of game time, then commits (BlessManager::ConfirmBlessingPlacement),
//   raises `Confirmed` and closes. A begun confirm always runs to its commit: a close asked for
//   meanwhile waits for it.
// - `Closed` is raised whenever the popup leaves the stack (once per placement).
// - A placement asked for while one is open or confirming waits in a queue and opens when the
//   first has closed, so no blessing is lost.
//
// Pointers (mouse, touch): press on the new blessing, lift over a board slot.
// Keys: a cursor moves over the source slot (left of the board), the sixteen board slots and
// the confirm button (below the board) with "UI/Navigate"; Enter picks the new blessing up
// where the cursor is, Enter again drops it on the cursor's slot (off the board returns it),
// Escape puts it back; Enter on the confirm button confirms once a drop has been made.
class BlessBingoPopupController : public engine::Component {
  public:
    static constexpr int kSourceCursor = -1;
    static constexpr int kConfirmCursor = 16;
    // The UI effect that plays on a slot whose curse breaks.
    static constexpr int kCurseBreakEffectId = 1001;

    engine::Ref<BlessBingoPopup> view;
    engine::Delegate<void()> Confirmed;
    engine::Delegate<void()> Closed;
    float curseEffectDuration = 0.8f;

    void Open(Player& player, std::shared_ptr<BlessInstance> acquired);
    // Carry: `index` -1 is the source slot, 0..15 a board slot. Only the new blessing moves.
    void OnBeginDrag(int index);
    // Drop on board slot `target`, or none (off the board, the source or the remove slot).
    void OnEndDrag(std::optional<int> target);
    void OnConfirmPlacement();
    void Close();

    void KeyMove(engine::Vec2 direction);
    void KeySubmit();
    void KeyCancel();
    // I (gamepad North): the tooltip of the carried blessing, else of the cursor's slot.
    void KeyInfo();
    void HandleViewLeftStack();

    const BlessBoard& previewBoardState() const { return preview_; }
    BlessInstance* blessingInRemoveSlot() const { return removed_; }
    BlessInstance* newlyAcquiredBless() const { return newlyAcquired_.get(); }
    bool carrying() const { return blessToMove_ != nullptr; }
    bool confirmEnabled() const { return confirmEnabled_; }
    bool confirming() const { return confirming_; }
    bool active() const { return active_; }
    int cursor() const { return cursor_; }
    size_t queued() const { return queue_.size(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Pending {
        engine::Ref<Player> player;
        std::shared_ptr<BlessInstance> bless;
    };

    engine::Routine ConfirmRoutine();
    // Pointers: a press on the new blessing picks it up, the lift drops it on the board slot
    // under the pointer (elsewhere it goes back).
    void OnPlatformEvent(const engine::PlatformEvent& event);
    BingoSlotUI* SlotUnder(engine::Vec2 screenPoint);
    void Refresh();
    void SetCursor(int cursor);
    BingoSlotUI* SlotAt(int cursor) const;
    void RaiseClosed();
    static void Sound(const char* action);

    engine::Ref<Player> targetPlayer_;
    std::shared_ptr<BlessInstance> newlyAcquired_;
    BlessInstance* blessToMove_ = nullptr;
    BlessInstance* removed_ = nullptr;
    BlessBoard preview_{};
    int sourceSlotIndex_ = kSourceCursor;
    int originalIndexOfBumpedBless_ = -1;
    int cursor_ = kSourceCursor;
    bool confirmEnabled_ = false;
    bool confirming_ = false;
    bool leftStackWhileConfirming_ = false;
    bool active_ = false;
    std::deque<Pending> queue_;
    bool wiredConfirm_ = false;
    engine::Runtime* runtime_ = nullptr;
    engine::HandlerId pointerHandler_{};
    int dragPointer_ = -1;
    engine::Ref<BingoSlotUI> pressed_;
    std::vector<engine::Ref<engine::GameObject>> spawnedCurseEffects_;
};
