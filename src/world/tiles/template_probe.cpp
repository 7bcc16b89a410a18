/*
 * Builds one sample object per template and hands it out. Every question goes through SampleOf,
 * which tries the last template asked about, then the map, and instantiates when the sample has no
 * live root.
 */
#include "world/tiles/template_probe.h"

#include <atomic>

#include "engine/core/object_template.h"

size_t TemplateProbe::NextKindSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

const engine::GameObject* TemplateProbe::RootOf(const engine::ObjectTemplate* objectTemplate) {
    Sample* sample = SampleOf(objectTemplate);
    return sample ? sample->root.get() : nullptr;
}

TemplateProbe::Sample* TemplateProbe::SampleOf(const engine::ObjectTemplate* objectTemplate) {
    if (!objectTemplate) return nullptr;
    // The holder and root are checked too, because a matching template alone does not prove its
    // sample still exists.
    if (objectTemplate == lastTemplate_ && holder_ && lastSample_->root) return lastSample_;
    engine::Runtime& runtime = engine::Runtime::Current();
    if (!holder_) {
        // Clearing the map frees the Sample that lastSample_ points to, so both remembered
        // pointers are reset with it.
        samples_.clear();
        lastTemplate_ = nullptr;
        lastSample_ = nullptr;
        engine::GameObject& holder = runtime.CreateGameObject("[TemplateSamples]");
        holder.SetActive(false);
        runtime.DontDestroyOnLoad(holder);
        holder_ = engine::Ref(holder);
    }
    Sample& sample = samples_[objectTemplate];
    if (!sample.root) {
        // New, or its sample went with the holder: a fresh one knows nothing yet.
        sample.known.clear();
        sample.found.clear();
        sample.root = engine::Ref(runtime.Instantiate(*objectTemplate, {}, holder_.get()));
    }
    lastTemplate_ = objectTemplate;
    lastSample_ = &sample;
    return &sample;
}
