#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/math/color.h"
#include "engine/util/delegate.h"

namespace engine {
struct PlatformEvent;
}

namespace engine::ui {

// A clickable rectangle: a pointer that goes down inside its object's RectTransform and is
// lifted inside it again calls `onClick`, while the button is `interactable` and every
// canvas group above it allows input (GroupsAllowInput). `Click()` presses it from code (a
// keyboard's Submit on the focused button). While highlighted (the focused one of a
// prompt) the Image on its object takes `highlightedColor`, else `normalColor`.
class Button final : public Component {
  public:
    Delegate<void()> onClick;
    bool interactable = true;
    Color normalColor{0.16f, 0.17f, 0.22f, 1};
    Color highlightedColor{0.55f, 0.42f, 0.18f, 1};

    // Calls onClick when interactable; returns whether it did.
    bool Click();
    bool highlighted() const { return highlighted_; }
    void SetHighlighted(bool on);
    // Whether a screen point (pixels, y down) lies on the button as drawn now.
    bool Contains(Vec2 screenPoint) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPlatformEvent(const PlatformEvent& event);
    void ApplyColor();

    Runtime* runtime_ = nullptr;
    HandlerId eventHandler_{};
    int pressedPointer_ = -1;
    bool highlighted_ = false;
};

}  // namespace engine::ui
