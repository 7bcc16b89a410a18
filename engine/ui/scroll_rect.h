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

// A scroll view: the `content` rectangle moves up and down inside the `viewport` rectangle
// (the scroll view's own object unless one is named; put a RectMask on it to clip what lies
// outside). A pointer pressed on the view (the topmost raycast target under it belongs to the
// view) drags the content with it; the wheel over the view moves it `scrollSensitivity`
// canvas units a notch, a notch away from the user showing what lies above. The content never
// leaves the viewport's edges: taller content stays between its top and bottom at the
// viewport's, shorter content sits at the top. Horizontal scrolling is not offered.
//
// Data names both by paths of child names from the view's object ("Viewport",
// "Viewport/Content"), looked up when the view wakes.
class ScrollRect final : public Component {
  public:
    float scrollSensitivity = 16;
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
