/*
 * Finds the colliders that meet and turns the difference from the previous pass into enter, stay
 * and exit calls. RunContactPass drives this: FindContacts gathers candidates, gets pairs from the
 * grid and filters them, then a merge with the old list sorts the contacts before Deliver calls
 * any listener. Both colliders_ and contacts_ stay sorted by creation index, which the merge, the
 * binary search in AreTouching and the event order rely on. The overlap queries leave the contact
 * list aside and walk colliders_, sharing TakesPart with the pass.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/util/log.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime) {
    // The callback holds a raw `this`, so the destructor has to remove the hook.
    hook_ = runtime.AddFrameHook(FramePhase::Contacts, [this] { RunContactPass(); });
}

PhysicsWorld::~PhysicsWorld() {
    runtime_->RemoveFrameHook(hook_);
}

PhysicsWorld& PhysicsWorld::Current() {
    return Runtime::Current().Service<PhysicsWorld>();
}

// Inserts by key, so the list stays sorted whatever order colliders register in: with keys 2, 5
// and 9 present, 7 goes in before 9.
void PhysicsWorld::Register(Collider2D& collider) {
    uint64_t key = collider.creationIndex();
    auto at = std::upper_bound(colliders_.begin(), colliders_.end(), key,
                               [](uint64_t k, const Registered& r) { return k < r.key; });
    colliders_.insert(at, Registered{key, Ref<Collider2D>(collider)});
}

// `shape` is meant for use only after a true result; callers then reuse it instead of building it
// again. The flags on the collider keep a warning from repeating in every pass.
bool PhysicsWorld::TakesPart(const Collider2D& c, Shape2D& shape, bool report) const {
    if (!c.enabled() || !c.gameObject().activeInHierarchy()) return false;
    int layer = c.gameObject().layer();
    if (!IsValidLayer(layer)) {
        if (report && !c.reportedBadLayer_) {
            c.reportedBadLayer_ = true;
            Log::Warning("[Physics] collider on '", c.gameObject().name(), "' has layer ", layer,
                         ", outside 0..", kLayerCount - 1, "; it meets nothing");
        }
        return false;
    }
    shape = c.WorldShape();
    // Comes before HasArea because an infinite size would count as area; this keeps non-finite
    // bounds out of the grid.
    if (!shape.IsFinite()) {
        if (report && !c.reportedBadShape_) {
            c.reportedBadShape_ = true;
            Log::Warning("[Physics] collider on '", c.gameObject().name(),
                         "' has a position, offset or size that is not finite; it meets nothing");
        }
        return false;
    }
    return shape.HasArea();
}

void PhysicsWorld::GatherCandidates() {
    // Done first, so that every ref in the loop below can be dereferenced.
    std::erase_if(colliders_, [](const Registered& r) { return !r.collider; });
    candidates_.clear();
    bounds_.clear();
    for (const Registered& r : colliders_) {
        Collider2D& c = *r.collider;
        Shape2D shape;
        if (!TakesPart(c, shape, true)) continue;
        // Grows in step with bounds_, so an index from the grid fits both. The raw pointers are
        // used only until FindContacts returns, before any listener runs.
        candidates_.push_back({&c, &c.gameObject(), shape, c.gameObject().layer()});
        bounds_.push_back(shape.Bounds());
    }
}

bool PhysicsWorld::PairMeets(const Candidate& a, const Candidate& b) const {
    if (a.object == b.object) return false;
    if (!a.collider->isTrigger && !b.collider->isTrigger) return false;
    if (!settings_.GetLayerCollision(a.layer, b.layer)) return false;
    if (!a.collider->contactCaptureLayers.Contains(b.layer) ||
        !b.collider->contactCaptureLayers.Contains(a.layer))
        return false;
    // Overlapping bounds are not enough: circles of radius 1 at (0, 0) and (1.5, 1.5) have bounds
    // that overlap, yet their centers are about 2.12 apart, more than the reach of 2.
    return ShapesOverlap(a.shape, b.shape);
}

void PhysicsWorld::FindContacts(std::vector<Contact>& out) {
    out.clear();
    GatherCandidates();
    grid_.FindPairs(bounds_, pairs_);
    // Candidates are in creation order and pairs come sorted, so contacts come out sorted
    // by (keyA, keyB).
    for (auto [i, j] : pairs_) {
        const Candidate& a = candidates_[i];
        const Candidate& b = candidates_[j];
        if (!PairMeets(a, b)) continue;
        // Keeps the layers as they were when the pair was found, so delivery filters by them even
        // if a listener changes an object's layer.
        out.push_back({a.collider->creationIndex(), b.collider->creationIndex(),
                       Ref<Collider2D>(a.collider), Ref<Collider2D>(b.collider), a.layer, b.layer});
    }
}

void PhysicsWorld::RunContactPass() {
    // A nested pass would replace contacts_ while the delivery loops below still index it.
    if (inPass_) {
        Log::Warning("[Physics] the trigger pass was asked to run from inside itself; ignored");
        return;
    }
    inPass_ = true;

    std::vector<Contact> previous = std::move(contacts_);
    FindContacts(contacts_);

    // Merge the two sorted lists: ended pairs, new pairs, and pairs that go on (which keep
    // what each side has heard).
    std::vector<Contact> ended;
    // Indices suffice here because contacts_ stays as it is until the next pass; ended contacts
    // exist only in the old list and are moved out whole.
    std::vector<size_t> entered, stayed;
    size_t p = 0, c = 0;
    auto keyLess = [](const Contact& x, const Contact& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    };
    // Example: the old list holds (1,2) and (1,4), the new one (1,4) and (3,5). (1,2) sorts before
    // (1,4), so it ended; (1,4) is equal in both and stays with its flags; the old list is then
    // used up, so (3,5) entered.
    while (p < previous.size() || c < contacts_.size()) {
        if (c == contacts_.size() || (p < previous.size() && keyLess(previous[p], contacts_[c]))) {
            ended.push_back(std::move(previous[p++]));
        } else if (p == previous.size() || keyLess(contacts_[c], previous[p])) {
            entered.push_back(c++);
        } else {
            contacts_[c].heardA = previous[p].heardA;
            contacts_[c].heardB = previous[p].heardB;
            stayed.push_back(c++);
            ++p;
        }
    }

    for (Contact& e : ended) {
        if (e.heardA) Deliver(EventKind::Exit, e.a, e.b, e.layerB);
        if (e.heardB) Deliver(EventKind::Exit, e.b, e.a, e.layerA);
    }
    for (size_t i : entered) {
        // Copies: a listener cannot change contacts_, but keep the call independent of it.
        Ref<Collider2D> a = contacts_[i].a, b = contacts_[i].b;
        int layerA = contacts_[i].layerA, layerB = contacts_[i].layerB;
        // The result decides whether this side gets stay and exit later. If a listener in the
        // first call destroys either collider, the second call returns false and the other side
        // hears nothing of this pair.
        contacts_[i].heardA = Deliver(EventKind::Enter, a, b, layerB);
        contacts_[i].heardB = Deliver(EventKind::Enter, b, a, layerA);
    }
    for (size_t i : stayed) {
        Ref<Collider2D> a = contacts_[i].a, b = contacts_[i].b;
        int layerA = contacts_[i].layerA, layerB = contacts_[i].layerB;
        if (contacts_[i].heardA) Deliver(EventKind::Stay, a, b, layerB);
        if (contacts_[i].heardB) Deliver(EventKind::Stay, b, a, layerA);
    }

    inPass_ = false;
}

// True means that the side passed the checks up front, not that a listener was called. A side
// without listeners still counts as having heard the enter, so a listener added later can start
// with a stay.
bool PhysicsWorld::Deliver(EventKind kind, const Ref<Collider2D>& receiver,
                           const Ref<Collider2D>& other, int otherLayer) {
    if (!receiver) return false;
    // Exit skips the layer filter, so a side that heard the enter also hears the end if its
    // callbackLayers changed in between.
    if (kind != EventKind::Exit) {
        if (!other) return false;
        if (!receiver->callbackLayers.Contains(otherLayer)) return false;
    }

    // A snapshot, so components added or removed by a listener do not disturb the walk.
    listeners_.clear();
    // The cast goes sideways, from Component to the separate TriggerListener2D base. The Ref is
    // stored beside the raw listener pointer because only the Ref can show that the component has
    // died.
    for (const auto& owned : receiver->gameObject().components())
        if (owned->alive())
            if (auto* l = dynamic_cast<TriggerListener2D*>(owned.get()))
                listeners_.push_back({Ref<Component>(owned.get()), l});

    for (size_t i = 0; i < listeners_.size(); ++i) {
        // Copied out: the call below cannot reach Deliver again, but stay safe if it did.
        Listener entry = listeners_[i];
        if (!receiver) break;
        if (!entry.component || !entry.component->isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::Enter:
                // The other collider was alive at the start, so an earlier listener has already
                // run; true keeps this side's exit due.
                if (!other) return true;
                entry.listener->OnTriggerEnter2D(*other);
                break;
            case EventKind::Stay:
                if (!other) return true;
                entry.listener->OnTriggerStay2D(*other);
                break;
            case EventKind::Exit:
                entry.listener->OnTriggerExit2D(other.get());
                break;
        }
    }
    return true;
}

std::vector<Collider2D*> PhysicsWorld::OverlapShape(const Shape2D& query, LayerMask mask) const {
    std::vector<Collider2D*> out;
    if (!query.IsFinite() || !query.HasArea()) return out;
    for (const Registered& r : colliders_) {
        Collider2D* c = r.collider.get();
        Shape2D shape;
        // Dead colliders stay listed until the next pass, so the null test comes first. The mask
        // test then spares building shapes on unwanted layers.
        if (!c || !mask.Contains(c->gameObject().layer()) || !TakesPart(*c, shape, false)) continue;
        if (ShapesOverlap(shape, query)) out.push_back(c);
    }
    return out;
}

// Walks the list itself because a point has no area, and OverlapShape returns nothing for such a
// query.
std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) const {
    std::vector<Collider2D*> out;
    for (const Registered& r : colliders_) {
        Collider2D* c = r.collider.get();
        Shape2D shape;
        if (!c || !mask.Contains(c->gameObject().layer()) || !TakesPart(*c, shape, false)) continue;
        if (shape.ContainsPoint(point)) out.push_back(c);
    }
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius,
                                                     LayerMask mask) const {
    return OverlapShape(Shape2D::Circle(center, radius), mask);
}

std::vector<Collider2D*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, LayerMask mask) const {
    return OverlapShape(Shape2D::Box(center, size), mask);
}

bool PhysicsWorld::AreTouching(const Collider2D& a, const Collider2D& b) const {
    if (!a.alive() || !b.alive()) return false;
    // Contacts store the smaller index first, so the order of the arguments does not matter:
    // indices 9 and 4 are looked up as (4, 9).
    uint64_t ka = std::min(a.creationIndex(), b.creationIndex());
    uint64_t kb = std::max(a.creationIndex(), b.creationIndex());
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), std::pair{ka, kb},
                               [](const Contact& x, const std::pair<uint64_t, uint64_t>& k) {
                                   return x.keyA != k.first ? x.keyA < k.first : x.keyB < k.second;
                               });
    // lower_bound may land on a later pair or the end, hence the key comparison.
    return it != contacts_.end() && it->keyA == ka && it->keyB == kb && it->a && it->b;
}

// A listener that calls this during delivery already sees the new pass's contacts.
std::vector<std::pair<Collider2D*, Collider2D*>> PhysicsWorld::Contacts() const {
    std::vector<std::pair<Collider2D*, Collider2D*>> out;
    for (const Contact& c : contacts_)
        if (c.a && c.b) out.emplace_back(c.a.get(), c.b.get());
    return out;
}

}  // namespace engine
