/*
 * Resolves a themed tile's type to a slot and draws one template from it.
 */
#include "world/themes/tile_theme.h"

#include "engine/util/random.h"

const engine::ObjectTemplate* ThemePrefabSet::GetPrefab() const {
    if (prefabs.empty()) return nullptr;
    if (prefabs.size() == 1) return prefabs.front();
    // Range has to exclude its upper bound: three templates give indices 0 to 2.
    return prefabs[size_t(engine::Random::Range(0, int(prefabs.size())))];
}

void ThemeBase::Initialize() {
    if (prefabSets.size() != size_t(kThemedObjectTypeCount))
        prefabSets.resize(size_t(kThemedObjectTypeCount));
}

const engine::ObjectTemplate* ThemeBase::GetPrefab(ThemedObjectType type) const {
    int index = static_cast<int>(type);
    // The sign is checked first, because a negative index would turn huge as size_t.
    if (index < 0 || size_t(index) >= prefabSets.size()) return nullptr;
    return prefabSets[size_t(index)].GetPrefab();
}
