/*
 * Builds each tween by giving OfComponent a getter and a setter for one property of a component.
 * The closures capture a plain pointer, which relies on the link that OfComponent sets up.
 */
#include "engine/tween/render_tweens.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/component_tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine::tween {

// The setter reads the colour afresh on each call and replaces only alpha, so rgb changes made
// during the fade survive.
TweenHandle FadeTo(SpriteRenderer& sprite, float alpha, float duration) {
    SpriteRenderer* s = &sprite;
    return OfComponent<float>(
        sprite, [s] { return s->color().a; },
        [s](float a) { s->SetColor(s->color().WithAlpha(a)); }, alpha, duration);
}

TweenHandle ColorTo(SpriteRenderer& sprite, Color color, float duration) {
    SpriteRenderer* s = &sprite;
    return OfComponent<Color>(
        sprite, [s] { return s->color(); }, [s](Color c) { s->SetColor(c); }, color, duration);
}

TweenHandle OrthoSizeTo(Camera& camera, float size, float duration) {
    Camera* c = &camera;
    return OfComponent<float>(
        camera, [c] { return c->orthographicSize(); }, [c](float v) { c->SetOrthographicSize(v); },
        size, duration);
}

}  // namespace engine::tween
