#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

void Text::SetFontSize(float size) {
    fontSize_ = std::isfinite(size) && size > 0 ? size : kDefaultFontSize;
}

void Text::Paint(Renderer& renderer, const Rect& screen, float alpha, float unitPixels) const {
    if (text_.empty()) return;
    Color color = color_.WithAlpha(color_.a * alpha);
    if (color.a <= 0) return;
    // Fonts come in whole sizes.
    float pixels = std::max(1.0f, std::round(fontSize_ * unitPixels));
    Vec2 measured = renderer.MeasureText(text_, pixels);
    float x = align_ == TextAlign::Left    ? screen.x
              : align_ == TextAlign::Right ? screen.x + screen.w
                                           : screen.x + screen.w / 2;
    float y = std::round(screen.y + (screen.h - measured.y) / 2);
    renderer.DrawText(text_, {std::round(x), y}, pixels, color, align_);
}

void Text::OnEnable() {
    Runtime::Current().Service<UiDrawSystem>().MarkDirty();
}

void Text::OnDisable() {
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>()) system->MarkDirty();
}

}  // namespace engine::ui
