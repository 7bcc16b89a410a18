#pragma once

#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine

// Templates are recipes, so "does this template carry a Chest?" is answered on a sample
// instance: one per template, built once under a hidden, inactive holder (its components
// never wake) and kept for the run. Read-only: nobody may change a sample.
class TemplateProbe : public engine::RuntimeService {
  public:
    explicit TemplateProbe(engine::Runtime&) {}

    static TemplateProbe& Current() { return engine::Runtime::Current().Service<TemplateProbe>(); }

    // The sample's root object; null for a null template.
    const engine::GameObject* RootOf(const engine::ObjectTemplate* objectTemplate);

    template <class T>
    const T* RootComponent(const engine::ObjectTemplate* objectTemplate);

  private:
    engine::Ref<engine::GameObject> holder_;
    std::unordered_map<const engine::ObjectTemplate*, engine::Ref<engine::GameObject>> samples_;
};

#include "engine/core/game_object.h"

template <class T>
const T* TemplateProbe::RootComponent(const engine::ObjectTemplate* objectTemplate) {
    const engine::GameObject* root = RootOf(objectTemplate);
    return root ? root->GetComponent<T>() : nullptr;
}
