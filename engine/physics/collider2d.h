#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/shape2d.h"

namespace engine {

// Base of the 2D trigger shapes. Its world shape follows the transform each time it is
// asked for: centre = world position + offset x lossy scale (x and y), size x |lossy
// scale|. Rotation is ignored: boxes stay axis-aligned and offsets are not turned, which
// is all grid content needs (hit triggers, pickups and attack objects are placed without
// rotation; only their visual children turn).
//
// A collider takes part in the trigger pass while it is enabled (the component flag) and
// its object is active in the hierarchy. It registers with the runtime's PhysicsWorld when
// it first wakes; there is nothing to set up.
class Collider2D : public Component {
  public:
    // Kept from content data. A pair meets when at least one of the two is a trigger; two
    // solid colliders never report anything, as there is no collision response.
    bool isTrigger = true;
    Vec2 offset;
    // A pair meets only when each side's mask holds the other side's layer; None takes
    // the collider out of every contact (a shape that exists for other systems only).
    LayerMask contactCaptureLayers = LayerMask::All();
    // This side's listeners hear only about colliders on these layers.
    LayerMask callbackLayers = LayerMask::All();

    virtual Shape2D WorldShape() const = 0;

    Bounds2D Bounds() const { return WorldShape().Bounds(); }
    // Strictly inside (a point on the outline is not).
    bool OverlapPoint(Vec2 point) const { return WorldShape().ContainsPoint(point); }
    // The point of this shape nearest to `point`; `point` itself when it is inside.
    Vec2 ClosestPoint(Vec2 point) const { return WorldShape().ClosestPoint(point); }
    // Gap between the two shapes now; 0 when they touch or overlap.
    float Distance(const Collider2D& other) const;
    // Whether the shapes overlap now (strictly), whatever their enabled state and layers.
    bool Overlaps(const Collider2D& other) const;
    // Whether the last trigger pass found the two meeting.
    bool IsTouching(const Collider2D& other) const;

  protected:
    Collider2D() = default;
    // World centre of the shape: position + offset x lossy scale.
    Vec2 WorldCenter() const;
    // |lossy scale| in x and y.
    Vec2 WorldScaleAbs() const;

    void Awake() final;

  private:
    friend class PhysicsWorld;
    // Bad data is reported once per collider, not once per frame.
    mutable bool reportedBadLayer_ = false;
    mutable bool reportedBadShape_ = false;
};

}  // namespace engine
