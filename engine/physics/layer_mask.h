#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// Number of physics layers; GameObject::layer() is valid in [0, kLayerCount).
inline constexpr int kLayerCount = 32;

constexpr bool IsValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

// A set of physics layers, one bit per layer. Queries and per-collider filters take one.
struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask None() { return {0}; }
    // The mask of one layer; empty for a layer outside the valid range.
    static constexpr LayerMask Of(int layer) { return {IsValidLayer(layer) ? (1u << layer) : 0u}; }

    constexpr bool Contains(int layer) const {
        return IsValidLayer(layer) && (value & (1u << layer)) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr LayerMask operator&(LayerMask o) const { return {value & o.value}; }
    constexpr LayerMask operator~() const { return {~value}; }
    constexpr bool operator==(const LayerMask&) const = default;

    // Name lookups through the layer table of the current runtime's PhysicsWorld.
    // NameToLayer answers -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // Unknown names are left out of the mask with a warning naming them.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
