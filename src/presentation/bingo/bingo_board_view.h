#pragma once

#include <vector>

#include "core/event_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"
#include "presentation/bingo/bingo_slot_ui.h"

class Player;

// A 4 x 4 board of slot views in board order (slot s shows cell [s mod 4, s div 4]). It finds
// its slots among its children, in walk order, unless they were given.
class BingoBoardView : public engine::Component {
  public:
    std::vector<engine::Ref<BingoSlotUI>> slots;

    // Shows `player`'s board now (nothing without a player or its blessing holder); a
    // self-updating view also follows every board change until it is destroyed.
    void Setup(Player* player, bool isSelfUpdating);
    bool isSubscribed() const { return subscribed_; }
    // The slot's world position; zero outside the slots.
    engine::Vec3 GetSlotPosition(int index);

    void SetupSlots(BingoSlotUI::SlotMode mode);
    BingoSlotUI* GetSlot(int index);
    void UpdateBoard(const BlessBoard& grid);
    void ShowCursedSlots(const std::vector<bool>& flags);
    void SetSlotsInteractable(bool interactable);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // A view built from data may wake before its slots exist: looked up until found.
    void FindSlots();

    engine::HandlerId boardHandler_{};
    bool subscribed_ = false;
};
