#pragma once

#include "presentation/popups/popup_ui.h"

class BlessRearrangeController;

// The rearrangement popup: its keys go to the controller on its object; Escape puts a carried
// blessing back, or closes it when nothing is carried.
class BlessRearrangePopup : public PopupUI {
  public:
    void OnNavigate(engine::Vec2 direction) override;
    void OnSubmit() override;
    void OnCancel() override;
    void OnInfo() override;

  private:
    BlessRearrangeController* Controller() const;
};
