/*
 * Looks up the layout's name in the current prefab library at wake and instantiates the template
 * under this object; an unknown name is logged and adds nothing.
 */
#include "presentation/ui_layout.h"

#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

void UiLayout::Awake() {
    const engine::ObjectTemplate* found = PrefabLibrary::Current().Find(layout);
    if (!found) {
        engine::Log::Error("[UiLayout] '", gameObject().name(), "': no UI layout named '", layout,
                           "' under presentation/ui");
        return;
    }
    engine::Instantiate(*found, {}, &gameObject());
}
