/*
 * Shows, moves and hides the one icon that represents a dragged blessing. Being shown is the same
 * as its object being active, so there is no separate flag to keep in step.
 */
#include "presentation/bingo/draggable_icon.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void DraggableIcon::OnSingletonAwake() {
    iconImage_ = GetComponent<engine::ui::Image>();
    rect_ = GetComponent<engine::ui::RectTransform>();
    if (iconImage_) iconImage_->raycastTarget = false;
    gameObject().SetActive(false);
}

void DraggableIcon::Show(const std::string& sprite, engine::Vec2 screenPoint) {
    if (sprite.empty()) return;
    // Must come before MoveTo, which ignores an inactive icon.
    gameObject().SetActive(true);
    if (iconImage_) {
        iconImage_->SetSprite(sprite);
        iconImage_->SetColor(iconImage_->color().WithAlpha(dragAlpha));
    }
    transform().SetAsLastSibling();
    MoveTo(screenPoint);
}

void DraggableIcon::MoveTo(engine::Vec2 screenPoint) {
    if (!rect_ || !gameObject().activeSelf()) return;
    auto* runtime = engine::Runtime::TryCurrent();
    if (!runtime) return;
    // With a screen height of 1080 and a scale of 2, the point (200, 280) becomes (100, 400): x is
    // divided by the scale, y is first measured from the bottom edge.
    engine::Int2 screen = runtime->platform().GetRenderer().Size();
    auto metrics = engine::ui::CanvasMetrics::For(screen);
    // Pixels (y down) to canvas units from the lower-left corner (y up).
    rect_->SetAnchoredPosition(
        {screenPoint.x / metrics.scale, (float(screen.y) - screenPoint.y) / metrics.scale});
}

// Restores full alpha and clears the sprite, so nothing of the last drag remains on the image.
void DraggableIcon::Hide() {
    gameObject().SetActive(false);
    if (iconImage_) {
        iconImage_->SetColor(iconImage_->color().WithAlpha(1));
        iconImage_->SetSprite("");
    }
}

bool DraggableIcon::shown() const {
    return gameObject().activeSelf();
}

engine::Vec2 DraggableIcon::anchoredPosition() const {
    return rect_ ? rect_->anchoredPosition() : engine::Vec2{};
}
