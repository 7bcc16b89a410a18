#pragma once

#include "presentation/popups/popup_ui.h"

class BlessInventoryController;

// The board viewer: a read-only board whose slots open the blessing tooltip. Its keys go to
// the controller on its object; Escape closes it.
class BlessInventoryPopup : public PopupUI {
  public:
    void OnNavigate(engine::Vec2 direction) override;
    void OnSubmit() override;
    void OnInfo() override;

  private:
    BlessInventoryController* Controller() const;
};
