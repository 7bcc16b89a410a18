#pragma once

#include "engine/core/component.h"
#include "engine/util/delegate.h"

namespace engine {
class InputAction;
}

// Opens the settings popup on "UI/OpenSettings" (Escape, gamepad Start) when no popup is on
// the stack and no screen change runs; with a popup open the same Escape is that popup's
// Cancel. Lives beside the PopupCanvasManager until the HUD's settings button takes the key.
class SettingsShortcut : public engine::Component {
  public:
    static constexpr const char* kActionPath = "UI/OpenSettings";

    // True when it opened the popup.
    bool TryOpen();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::InputAction* action_ = nullptr;
    engine::HandlerId handler_{};
};
