/*
 * Holds the layer rules as one 32-bit row per layer, where bit b of row a says that a and b meet,
 * beside a table of layer names. Writes change both mirrored bits, so a read needs just one row.
 * Layer arguments pass IsValidLayer before they reach a shift or an array index.
 */
#include "engine/physics/physics_settings.h"

#include "engine/util/log.h"

namespace engine {

PhysicsSettings::PhysicsSettings() {
    ResetLayerCollisions();
    names_[0] = "Default";
}

void PhysicsSettings::ResetLayerCollisions() {
    matrix_.fill(0xFFFFFFFFu);
}

void PhysicsSettings::SetLayerCollision(int a, int b, bool meet) {
    if (!IsValidLayer(a) || !IsValidLayer(b)) {
        // Reports a when a is bad, otherwise b: layers (3, 40) name 40.
        Log::Warning("[Physics] SetLayerCollision: layer ", IsValidLayer(a) ? b : a,
                     " is outside 0..", kLayerCount - 1, "; ignored");
        return;
    }
    if (meet) {
        // For layers 2 and 5, row 2 gains bit 5 and row 5 gains bit 2.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool PhysicsSettings::GetLayerCollision(int a, int b) const {
    return IsValidLayer(a) && IsValidLayer(b) && (matrix_[a] & (1u << b)) != 0;
}

LayerMask PhysicsSettings::CollisionMask(int layer) const {
    return IsValidLayer(layer) ? LayerMask{matrix_[layer]} : LayerMask::None();
}

bool PhysicsSettings::SetLayerName(int layer, std::string name) {
    if (!IsValidLayer(layer)) {
        Log::Warning("[Physics] cannot name layer ", layer, " '", name, "': layers are 0..",
                     kLayerCount - 1);
        return false;
    }
    if (!name.empty()) {
        // Looked up before the write below, while the old owner can still be found.
        int previous = NameToLayer(name);
        if (previous >= 0 && previous != layer) {
            Log::Warning("[Physics] layer name '", name, "' moves from layer ", previous,
                         " to layer ", layer);
            names_[previous].clear();
        }
    }
    names_[layer] = std::move(name);
    return true;
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

// The view points into the stored string, so it must not be kept across a change of that layer's
// name.
std::string_view PhysicsSettings::LayerToName(int layer) const {
    return IsValidLayer(layer) ? std::string_view(names_[layer]) : std::string_view{};
}

LayerMask PhysicsSettings::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = LayerMask::None();
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("[Physics] no layer is named '", name, "'; left out of the mask");
            continue;
        }
        mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

}  // namespace engine
