#include "engine/tween/render_tweens.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine::tween {

namespace {

// The base tween checks the link before every call of these closures, so the raw
// component pointer is never followed once the component is destroyed.
template <class T>
TweenHandle OfComponent(Component& component, std::function<T()> getter,
                        std::function<void(T)> setter, T end, float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    t->SetTarget(&component);
    t->SetLink(component);
    Runtime::Current().Service<TweenManager>().Add(t);
    return TweenHandle(std::move(t));
}

}  // namespace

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
