#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/broad_phase_grid.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/shape2d.h"
#include "engine/physics/trigger_listener2d.h"

namespace engine {

class GameObject;

// The runtime's 2D trigger physics: the colliders, the layer rules, the contacts found by
// the last pass and the overlap queries. Created on first use through
// Runtime::Service<PhysicsWorld>() (colliders do this when they wake).
//
// The trigger pass runs in frame step 3 (FramePhase::Contacts), before Start and Update:
//  1. It takes every collider that is enabled, on an object active in the hierarchy, with
//     a valid layer and a shape with area.
//  2. A pair meets when the colliders sit on different objects, at least one is a trigger,
//     the layer matrix lets their layers meet, each contactCaptureLayers holds the other's
//     layer, and the shapes overlap strictly (touching at an edge or a point is not
//     meeting). Shapes are read from the transforms as they are at that moment.
//  3. Against the previous pass it sends, in this order: every exit, every enter, every
//     stay. Within each kind, pairs go by the creation order of their colliders (the
//     earlier-created collider of the pair first, then the other); within a pair, the
//     side of the earlier-created collider hears first.
//  All events are collected before any is delivered. Before each listener call the
//  pass checks that the listener is still live, enabled and active, that the receiving
//  collider is alive and, for enter and stay, that the other collider is alive; so
//  listeners may destroy, disable or move anything. Changes they make show in the next
//  pass (a collider they enable meets in the next pass, one they destroy sends its exit
//  then). A side hears stay and exit only for a pair whose enter it heard; an enter is
//  dropped when the other collider died earlier in the same pass, or when the receiving
//  collider's callbackLayers leave out the other's layer.
//
// Ending a contact: a collider that is disabled or whose object is deactivated sends exit
// in the next pass to both sides (listeners of a deactivated object are inactive and hear
// nothing). A destroyed collider (or one on a destroyed object) sends exit in the next
// pass to the other side only, with a null `other`; the destroyed side hears nothing.
class PhysicsWorld final : public RuntimeService {
  public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime.
    static PhysicsWorld& Current();

    PhysicsSettings& settings() { return settings_; }
    const PhysicsSettings& settings() const { return settings_; }
    void SetLayerCollision(int a, int b, bool meet) { settings_.SetLayerCollision(a, b, meet); }
    bool GetLayerCollision(int a, int b) const { return settings_.GetLayerCollision(a, b); }

    // One trigger pass; the Contacts frame hook calls it. Public for benchmarks and tools.
    void RunContactPass();

    // Colliders that take part in the pass (enabled, active, valid layer, with area) on a
    // layer of `mask` and whose shape overlaps the given one strictly, in creation order.
    // They read the transforms now, not as of the last pass, and ignore the layer matrix
    // and the trigger flag. A linear walk over the colliders: a few per frame are cheap.
    // The pointers are good for this frame; hold a Ref<Collider2D> to keep one longer.
    std::vector<Collider2D*> OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All()) const;
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius,
                                           LayerMask mask = LayerMask::All()) const;
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size,
                                        LayerMask mask = LayerMask::All()) const;
    std::vector<Collider2D*> OverlapShape(const Shape2D& shape,
                                          LayerMask mask = LayerMask::All()) const;

    // Whether the last pass left the two colliders meeting.
    bool AreTouching(const Collider2D& a, const Collider2D& b) const;
    // Contacts left by the last pass whose colliders are both alive, in pass order.
    std::vector<std::pair<Collider2D*, Collider2D*>> Contacts() const;
    size_t colliderCount() const { return colliders_.size(); }

  private:
    friend class Collider2D;

    struct Contact {
        uint64_t keyA, keyB;  // creation indices, keyA < keyB
        Ref<Collider2D> a, b;
        int layerA, layerB;
        bool heardA = false, heardB = false;
    };
    struct Candidate {
        Collider2D* collider;
        GameObject* object;
        Shape2D shape;
        int layer;
    };
    enum class EventKind { Enter, Stay, Exit };

    void Register(Collider2D& collider);
    // Enabled, active, on a valid layer, with a finite shape that has area. Reports a bad
    // layer or shape once per collider when `report` is set.
    bool TakesPart(const Collider2D& collider, Shape2D& shape, bool report) const;
    void GatherCandidates();
    bool PairMeets(const Candidate& a, const Candidate& b) const;
    void FindContacts(std::vector<Contact>& out);
    // Delivers one event to the side `receiver` of a contact; false when that side could
    // not hear it (its collider or, for enter and stay, the other one is gone).
    bool Deliver(EventKind kind, const Ref<Collider2D>& receiver, const Ref<Collider2D>& other,
                 int otherLayer);

    Runtime* runtime_;
    Runtime::HookId hook_ = 0;
    PhysicsSettings settings_;
    struct Registered {
        uint64_t key;  // creation index
        Ref<Collider2D> collider;
    };
    // Every collider that woke, by creation index; dead ones are dropped by the pass.
    std::vector<Registered> colliders_;
    std::vector<Contact> contacts_;  // sorted by (keyA, keyB)

    // Scratch kept between passes.
    std::vector<Candidate> candidates_;
    std::vector<Bounds2D> bounds_;
    std::vector<BroadPhaseGrid::Pair> pairs_;
    struct Listener {
        Ref<Component> component;
        TriggerListener2D* listener;
    };
    std::vector<Listener> listeners_;
    BroadPhaseGrid grid_;
    bool inPass_ = false;
};

}  // namespace engine
