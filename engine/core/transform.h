#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about z) and scale of a GameObject, local to its parent.
// World values are derived from the parent chain and kept until this transform or one of
// its ancestors changes (or it moves to another parent), so reading them is cheap.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkWorldStale();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        MarkWorldStale();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkWorldStale();
    }

    Vec3 position() const { return World().position; }
    void SetPosition(Vec3 world);
    float rotation() const { return World().rotation; }
    void SetRotation(float worldDegrees);
    // World scale as the product of the chain (exact without rotation in between).
    Vec3 lossyScale() const { return World().scale; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Keeps the world position, rotation and scale by default, as a re-parented object
    // should not jump.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Live children in order; neither copies the child list, so walks may call them per frame.
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    // The place among the live siblings (the scene's roots for a root object), 0 first. UI
    // draws siblings in this order, so the last one is on top.
    size_t GetSiblingIndex() const;
    // Indexes past the end move the object last.
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Changes whenever any object changes parent or place among its siblings, so a cache
    // built from a walk of the hierarchy can tell when to walk again.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    // A descendant by path of child names ("Sprite", "Body/Shadow"); null when absent.
    Transform* Find(std::string_view path) const;

  private:
    struct WorldValues {
        Vec3 position;
        Vec3 scale = Vec3::One();
        float rotation = 0;
        float cos = 1, sin = 0;  // of the rotation, for TransformPoint
    };

    const WorldValues& World() const {
        if (worldStale_) RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;
    // Ours and every descendant's: a stale transform never has a fresh descendant, so the
    // walk stops at the first one already stale.
    void MarkWorldStale();

    static inline uint64_t hierarchyVersion_ = 0;

    GameObject* owner_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
    mutable WorldValues world_;
    mutable bool worldStale_ = true;
};

}  // namespace engine
