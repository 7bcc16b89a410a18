#pragma once

#include "presentation/popups/popup_ui.h"

// The karma shop's popup: the base popup's look and keys ("UI/Navigate" moves the focus over
// the buy, reroll and reincarnate buttons, Enter presses, Escape closes). However it leaves
// the stack (its close button, the dim, Escape, a close-all), the controller on its object
// lets go of the play pause it took when it opened.
class KarmaShopPopup : public PopupUI {
  public:
    void OnLeftStack() override;
};
