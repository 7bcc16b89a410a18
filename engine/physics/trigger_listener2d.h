#pragma once

namespace engine {

class Collider2D;

// Implemented by components that want trigger contacts of the colliders on their own
// GameObject. A component inherits it next to Component:
//
//   class Pickup : public Component, public TriggerListener2D {
//       void OnTriggerEnter2D(Collider2D& other) override;
//   };
//
// The trigger pass (PhysicsWorld, frame step 3) calls every live, enabled listener of an
// object active in the hierarchy, in component order. Only the collider's own object hears
// it: listeners on parents are not told about their children's colliders. An object with
// two colliders hears once per collider that meets `other`.
//
// Per pair and side: one enter, then a stay in each later pass while the pair still meets,
// then one exit. A side hears an exit only after it heard the enter.
class TriggerListener2D {
  public:
    virtual ~TriggerListener2D() = default;

    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    // `other` is null when the other collider was destroyed: the pass notices the end of
    // the contact in the frame after, when the collider's memory is already gone. It is
    // set when the contact ended because the shapes parted, a layer rule changed, or the
    // other collider (or its object) was disabled.
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

}  // namespace engine
