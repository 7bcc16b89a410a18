#pragma once

#include "engine/core/component.h"

namespace engine::ui {

// Clips what its object's subtree draws to the object's rectangle (the viewport of a scroll
// view), and a pointer outside that rectangle reaches nothing of the subtree. Masks inside
// masks clip to where both overlap.
class RectMask final : public Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
