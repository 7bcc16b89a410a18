/*
 * Goes through the names in `templates` and has UiLayout find or build the layout under this
 * object. An empty name is caught before the call; a failure is logged and the loop carries on.
 */
#include "presentation/settings/template_children.h"

#include "core/data/prefab_library.h"
#include "core/data/ui_layout.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

void TemplateChildren::Awake() {
    PrefabLibrary& prefabs = engine::Runtime::Current().Service<PrefabLibrary>();
    // One already built (a scene reloaded in place) is kept.
    for (const std::string& name : templates)
        if (name.empty() || UiLayout::FindOrBuild(prefabs, gameObject(), "", name).unknown)
            engine::Log::Warning("[TemplateChildren] no template '", name, "' for '",
                                 gameObject().name(), "'");
}
