#include "core/data/ui_layout.h"

#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

UiLayout::Result UiLayout::FindOrBuild(const PrefabLibrary& library, engine::GameObject& parent,
                                       std::string_view path, std::string_view layout,
                                       bool switchedOff) {
    Result result;
    std::string_view where = path.empty() ? layout : path;
    if (!where.empty())
        if (engine::Transform* child = parent.transform().Find(where)) {
            result.object = &child->gameObject();
            return result;
        }
    if (layout.empty()) return result;
    const engine::ObjectTemplate* found = library.Find(layout);
    if (!found) {
        result.unknown = true;
        return result;
    }
    // At the parent's own position: the instance's root starts at its parent's origin and
    // takes its anchored position from its data when it wakes.
    engine::GameObject& built =
        engine::Runtime::Current().Instantiate(*found, parent.transform().position(), &parent);
    if (switchedOff) built.SetActive(false);
    result.object = &built;
    result.built = true;
    return result;
}
