#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine::tween {

// A tween of one value of a component, targeted at the component (for KillAllOf) and linked
// to it. The base tween checks the link before every call of the closures, so a raw component
// pointer they hold is never followed once the component is destroyed.
template <class T>
TweenHandle OfComponent(Component& component, std::function<T()> getter,
                        std::function<void(T)> setter, T end, float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    t->SetTarget(&component);
    t->SetLink(component);
    Runtime::Current().Service<TweenManager>().Add(t);
    return TweenHandle(std::move(t));
}

}  // namespace engine::tween
