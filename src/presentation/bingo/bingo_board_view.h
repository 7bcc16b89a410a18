#pragma once

#include <vector>

#include "core/event_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "presentation/bingo/bingo_slot_ui.h"

// A 4 x 4 board of slot views in board order (slot s shows cell [s mod 4, s div 4]). It finds
// its slots among its children, in walk order, unless they were given.
class BingoBoardView : public engine::Component {
  public:
    std::vector<engine::Ref<BingoSlotUI>> slots;

    void SetupSlots(BingoSlotUI::SlotMode mode);
    BingoSlotUI* GetSlot(int index);
    void UpdateBoard(const BlessBoard& grid);
    void ShowCursedSlots(const std::vector<bool>& flags);
    void SetSlotsInteractable(bool interactable);

  protected:
    void Awake() override;

  private:
    // A view built from data may wake before its slots exist: looked up until found.
    void FindSlots();
};
