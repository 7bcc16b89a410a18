#pragma once

#include "engine/core/component.h"

namespace engine::ui {

// Put on the top object of a UI tree, it draws that tree in the interface's top pass, over
// the on-screen pad and every other screen pass: for what must hide everything, such as the
// screen wipes. Overlay trees keep their scene order among themselves.
class OverlayCanvas final : public Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
