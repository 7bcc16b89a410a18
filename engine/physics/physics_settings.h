#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/layer_mask.h"

namespace engine {

// Which layers meet in the trigger pass, and the names of the layers.
//
// The collision matrix is symmetric and starts with every pair of layers meeting. Layer 0
// is named "Default"; the game registers the names of the others it uses. Queries
// (PhysicsWorld::Overlap*) filter by their own mask and ignore the matrix.
class PhysicsSettings {
  public:
    PhysicsSettings();

    // Out-of-range layers are reported and leave the matrix unchanged.
    void SetLayerCollision(int a, int b, bool meet);
    bool GetLayerCollision(int a, int b) const;
    // The layers that `layer` meets (empty for an invalid layer).
    LayerMask CollisionMask(int layer) const;
    void ResetLayerCollisions();

    // Names a layer; an empty name clears it. A name already used by another layer moves
    // to this one (names stay unique, so NameToLayer has one answer), with a warning.
    bool SetLayerName(int layer, std::string name);
    // -1 when no layer has this name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed or invalid layer.
    std::string_view LayerToName(int layer) const;
    // The mask of the named layers; unknown names are left out with a warning.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

  private:
    std::array<uint32_t, kLayerCount> matrix_{};
    std::array<std::string, kLayerCount> names_;
};

}  // namespace engine
