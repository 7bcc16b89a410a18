#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/util/delegate.h"

namespace engine {
struct PlatformEvent;
}

namespace engine::ui {

class RectTransform;

// A scroll view: the `content` rectangle moves inside the `viewport` rectangle (the scroll
// view's own object unless one is named; put a RectMask on it to clip what lies outside),
// up and down while `vertical` is set (the default), sideways while `horizontal` is set. A
// pointer pressed on the view (the topmost raycast target under it belongs to the view) drags
// the content with it along the axes it scrolls; the wheel over the view moves it
// `scrollSensitivity` canvas units a notch, a notch away from the user showing what lies
// above. Sideways, the wheel with Shift held, and a view that scrolls only sideways, turn a
// notch away from the user into one towards what lies left (as a browser does); a sideways
// wheel or tilt moves towards its own side. The content never leaves the viewport's edges:
// taller content stays between its top and bottom at the viewport's, wider content between
// its left and right; shorter content sits at the top, narrower content at the left.
//
// Data names both by paths of child names from the view's object ("Viewport",
// "Viewport/Content"), looked up when the view wakes.
class ScrollRect final : public Component {
  public:
    float scrollSensitivity = 16;
    bool vertical = true;
    bool horizontal = false;
    Delegate<void()> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The own object's RectTransform without a viewport of its own.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }
    void SetViewportPath(std::string path) { viewportPath_ = std::move(path); }

    // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's
    // bottom; 1 when the content is no taller than the viewport.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Moves the content up by `units` (canvas units; negative moves it down), then clamps.
    void ScrollBy(float units);
    // 0 with the content's left edge at the viewport's left, 1 with its right edge at the
    // viewport's right; 0 when the content is no wider than the viewport.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    // Moves the content left by `units` (showing what lies right; negative moves it right),
    // then clamps.
    void ScrollSidewaysBy(float units);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPlatformEvent(const PlatformEvent& event);
    // Whether a pointer at `point` is on the view, nothing drawn over it.
    bool Reaches(Vec2 point) const;
    // The content's travel: how far its top may rise above the viewport's top (0 or more).
    float Travel() const;
    // How far the content's top stands above the viewport's top now.
    float Offset() const;
    void SetOffset(float offset);
    // The same sideways: how far the content's left edge may lie left of the viewport's, and
    // how far it lies there now.
    float SideTravel() const;
    float SideOffset() const;
    void SetSideOffset(float offset);
    bool ShiftHeld() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    std::string contentPath_;
    std::string viewportPath_;
    Runtime* runtime_ = nullptr;
    HandlerId eventHandler_{};
    int dragPointer_ = -1;
    Vec2 lastPointer_;
    Vec2 pressPointer_;
};

}  // namespace engine::ui
