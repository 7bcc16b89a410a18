#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/math/color.h"
#include "engine/util/delegate.h"

namespace engine {
struct PlatformEvent;
}

namespace engine::ui {

// Where a pointer event of a control happened: the pointer (0 the mouse) and the screen point
// (pixels, y down).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
};

// A clickable rectangle: a pointer that goes down inside its object's RectTransform and is
// lifted inside it again calls `onClick`, while the button is `interactable` and every
// canvas group above it allows input (GroupsAllowInput). A press lands only where no other
// raycast target is drawn over the button (UiDrawSystem::RaycastAll), so a dim or a panel on
// top shields it. `Click()` presses it from code (a keyboard's Submit on the focused button).
// While highlighted (the focused one of a prompt) the Image on its object takes
// `highlightedColor`, else `normalColor`; a button that is not interactable takes
// `disabledColor` over both, so a locked button reads as locked. SetInteractable changes the
// look with the state; a plain write to `interactable` shows at the next enable or highlight
// change.
//
// Listeners: `persistentOnClick` holds those the content wires once; `onClick` those added at
// run time, which RemoveAllListeners clears. Both run on a click, the persistent ones first.
// `onPointerDown` comes with an accepted press, `onPointerUp` when that pointer lifts
// (inside or not), `onPointerExit` when it moves off the button while held. A press that
// turned into a drag (DragEvents, ScrollRect) clicks nothing at its lift.
class Button final : public Component {
  public:
    Delegate<void()> onClick;
    Delegate<void()> persistentOnClick;
    Delegate<void(const PointerEventData&)> onPointerDown;
    Delegate<void(const PointerEventData&)> onPointerUp;
    Delegate<void(const PointerEventData&)> onPointerExit;
    bool interactable = true;
    Color normalColor{0.16f, 0.17f, 0.22f, 1};
    Color highlightedColor{0.55f, 0.42f, 0.18f, 1};
    Color disabledColor{0.24f, 0.24f, 0.26f, 0.6f};

    // Calls onClick when interactable; returns whether it did.
    bool Click();
    // Forgets the run-time click listeners; the persistent ones stay.
    void RemoveAllListeners() { onClick.Clear(); }
    bool highlighted() const { return highlighted_; }
    void SetHighlighted(bool on);
    void SetInteractable(bool on);
    // Whether a screen point (pixels, y down) lies on the button as drawn now.
    bool Contains(Vec2 screenPoint) const;
    // Whether a press at `screenPoint` reaches this button: on it, and no raycast target of
    // another object is drawn over it there.
    bool ReachableAt(Vec2 screenPoint) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPlatformEvent(const PlatformEvent& event);
    void ApplyColor();

    Runtime* runtime_ = nullptr;
    HandlerId eventHandler_{};
    int pressedPointer_ = -1;
    bool pressedInside_ = false;
    bool highlighted_ = false;
};

}  // namespace engine::ui
