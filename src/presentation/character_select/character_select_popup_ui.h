#pragma once

#include "engine/core/object.h"
#include "presentation/popups/popup_ui.h"

class CharacterSelectUIController;

// The character select popup: opening it opens its controller (found on its own object when
// unset) before the base's open animation.
class CharacterSelectPopupUI : public PopupUI {
  public:
    engine::Ref<CharacterSelectUIController> controller;
    CharacterSelectUIController* Controller() const { return controller.get(); }

    void InitializeIfNeeded() override;
    engine::Routine OpenSequence() override;
    // The movement keys walk the characters; Submit confirms the highlighted one.
    void OnNavigate(engine::Vec2 direction) override;
    void OnSubmit() override;
};
