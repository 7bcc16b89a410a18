/*
 * Keeps the name lookups out of the header, so that layer_mask.h need not include the world, whose
 * own header includes layer_mask.h.
 */
#include "engine/physics/layer_mask.h"

#include "engine/physics/physics_world.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    return PhysicsWorld::Current().settings().NameToLayer(name);
}

std::string_view LayerMask::LayerToName(int layer) {
    return PhysicsWorld::Current().settings().LayerToName(layer);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return PhysicsWorld::Current().settings().GetMask(names);
}

}  // namespace engine
