#include "world/tiles/template_probe.h"

#include "engine/core/object_template.h"

const engine::GameObject* TemplateProbe::RootOf(const engine::ObjectTemplate* objectTemplate) {
    if (!objectTemplate) return nullptr;
    engine::Runtime& runtime = engine::Runtime::Current();
    if (!holder_) {
        samples_.clear();
        engine::GameObject& holder = runtime.CreateGameObject("[TemplateSamples]");
        holder.SetActive(false);
        runtime.DontDestroyOnLoad(holder);
        holder_ = engine::Ref(holder);
    }
    auto it = samples_.find(objectTemplate);
    if (it != samples_.end() && it->second) return it->second.get();
    engine::GameObject& sample = runtime.Instantiate(*objectTemplate, {}, holder_.get());
    samples_[objectTemplate] = engine::Ref(sample);
    return &sample;
}
