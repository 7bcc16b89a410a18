/*
 * Builds each tween from a getter, a setter, an end value and a duration, where the lambdas hold a
 * raw pointer to the component and so rely on the tween being linked to it.
 */
#include "engine/ui/ui_tweens.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/tween/component_tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine::tween {

TweenHandle FadeTo(ui::CanvasGroup& group, float alpha, float duration) {
    ui::CanvasGroup* g = &group;
    return OfComponent<float>(
        group, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

TweenHandle FadeTo(ui::Image& image, float alpha, float duration) {
    ui::Image* i = &image;
    // Each step rereads the current colour and replaces its alpha, so rgb changes made meanwhile
    // survive.
    return OfComponent<float>(
        image, [i] { return i->color().a; }, [i](float a) { i->SetColor(i->color().WithAlpha(a)); },
        alpha, duration);
}

// Writes all four channels at each step, so it competes with a FadeTo on the same image over
// alpha.
TweenHandle ColorTo(ui::Image& image, Color color, float duration) {
    ui::Image* i = &image;
    return OfComponent<Color>(
        image, [i] { return i->color(); }, [i](Color c) { i->SetColor(c); }, color, duration);
}

TweenHandle SizeDeltaTo(ui::RectTransform& rect, Vec2 size, float duration) {
    // The size travels as a Vec3 and its z is dropped on writing.
    ui::RectTransform* r = &rect;
    return OfComponent<Vec3>(
        rect, [r] { return r->sizeDelta.ToVec3(); },
        [r](Vec3 v) {
            r->sizeDelta = {v.x, v.y};
        },
        size.ToVec3(), duration);
}

TweenHandle ValueTo(ui::Slider& slider, float value, float duration) {
    ui::Slider* s = &slider;
    return OfComponent<float>(
        slider, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, value, duration);
}

}  // namespace engine::tween
