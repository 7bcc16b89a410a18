#include "presentation/settings/template_children.h"

#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"

void TemplateChildren::Awake() {
    engine::Runtime& runtime = engine::Runtime::Current();
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    for (const std::string& name : templates) {
        if (transform().Find(name)) continue;  // already built (a scene reloaded in place)
        const engine::ObjectTemplate* found = prefabs.Find(name);
        if (!found) {
            engine::Log::Warning("[TemplateChildren] no template '", name, "' for '",
                                 gameObject().name(), "'");
            continue;
        }
        runtime.Instantiate(*found, {0, 0, 0}, &gameObject());
    }
}
