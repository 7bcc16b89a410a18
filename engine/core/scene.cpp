/*
 * Filters a scene's owned roots down to the live ones.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

// Out of line because destroying roots_ needs GameObject complete.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        if (r->alive()) out.push_back(r.get());
    return out;
}

}  // namespace engine
