#pragma once

#include <string>

#include "presentation/popups/popup_ui.h"

class BingoBoardView;
class BingoSlotUI;
class BlessBingoPopupController;

// The placement popup: the board, the source slot with the new blessing, the remove slot with
// the blessing the placement would discard, and the confirm button. It has no way out but the
// confirm: no close button, no dim close, and Escape only puts a carried blessing back. Its
// keys go to the controller on its object.
class BlessBingoPopup : public PopupUI {
  public:
    engine::Ref<BingoBoardView> BoardView;
    engine::Ref<BingoSlotUI> SourceBlessSlot;
    engine::Ref<BingoSlotUI> RemoveSlot;
    engine::Ref<engine::ui::Button> ConfirmButton;
    // Scene data names the parts by child path.
    std::string boardViewPath = "Board";
    std::string sourceSlotPath = "SourceSlot";
    std::string removeSlotPath = "RemoveSlot";
    std::string confirmButtonPath = "ConfirmButton";

    void InitializeIfNeeded() override;
    void OnNavigate(engine::Vec2 direction) override;
    void OnSubmit() override;
    void OnCancel() override;
    void OnInfo() override;
    void OnLeftStack() override;

  private:
    BlessBingoPopupController* Controller() const;
};
