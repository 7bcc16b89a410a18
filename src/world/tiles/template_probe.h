#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine

// Templates are recipes, so "does this template carry a Chest?" is answered on a sample
// instance: one per template, built once under a hidden, inactive holder (its components
// never wake) and kept for the run. Read-only: nobody may change a sample.
//
// A stage build asks several such questions of every tile it places, so each answer is
// kept with its sample: the component search runs once per template and kind of
// component, and a question about the template asked just before finds its sample without
// a look-up.
class TemplateProbe : public engine::RuntimeService {
  public:
    explicit TemplateProbe(engine::Runtime&) {}

    static TemplateProbe& Current() { return engine::Runtime::Current().Service<TemplateProbe>(); }

    // The sample's root object; null for a null template.
    const engine::GameObject* RootOf(const engine::ObjectTemplate* objectTemplate);

    template <class T>
    const T* RootComponent(const engine::ObjectTemplate* objectTemplate);

  private:
    struct Sample {
        engine::Ref<engine::GameObject> root;
        // By KindSlot: whether the root's component of that kind was looked for, and what
        // was found (null for none).
        std::vector<bool> known;
        std::vector<const void*> found;
    };

    // Each kind of component asked about gets its own slot, on its first question.
    static size_t NextKindSlot();
    template <class T>
    static size_t KindSlot() {
        static const size_t slot = NextKindSlot();
        return slot;
    }

    Sample* SampleOf(const engine::ObjectTemplate* objectTemplate);

    engine::Ref<engine::GameObject> holder_;
    // Node-based, so a Sample stays where it is while others are added.
    std::unordered_map<const engine::ObjectTemplate*, Sample> samples_;
    const engine::ObjectTemplate* lastTemplate_ = nullptr;
    Sample* lastSample_ = nullptr;
};

#include "engine/core/game_object.h"

template <class T>
const T* TemplateProbe::RootComponent(const engine::ObjectTemplate* objectTemplate) {
    Sample* sample = SampleOf(objectTemplate);
    if (!sample) return nullptr;
    const size_t slot = KindSlot<T>();
    if (slot >= sample->known.size()) {
        sample->known.resize(slot + 1, false);
        sample->found.resize(slot + 1, nullptr);
    }
    if (!sample->known[slot]) {
        sample->known[slot] = true;
        sample->found[slot] = sample->root->GetComponent<T>();
    }
    return static_cast<const T*>(sample->found[slot]);
}
