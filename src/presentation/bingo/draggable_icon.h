#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

// The icon that follows the pointer while a blessing is dragged over a board popup. It lives
// on the popup canvas, anchored at the canvas's lower-left corner, starts hidden, and never
// takes a press itself (its image is no raycast target).
class DraggableIcon : public Singleton<DraggableIcon> {
  public:
    // It sits under the popup canvas, which keeps itself across scene loads.
    DraggableIcon() { autoCreateIfMissing = false; }
    float dragAlpha = 0.7f;

    // Shows `sprite` at the pointer's screen position (pixels, y down), last among its
    // siblings so it draws over the board. Nothing for no sprite.
    void Show(const std::string& sprite, engine::Vec2 screenPoint);
    // Follows the pointer.
    void MoveTo(engine::Vec2 screenPoint);
    void Hide();
    bool shown() const;
    engine::Vec2 anchoredPosition() const;

  protected:
    void OnSingletonAwake() override;

  private:
    engine::Ref<engine::ui::Image> iconImage_;
    engine::Ref<engine::ui::RectTransform> rect_;
};
