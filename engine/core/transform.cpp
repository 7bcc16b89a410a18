/*
 * Computes world placement from local values on demand and edits the hierarchy that placement
 * depends on. Setters store local values and mark the subtree stale; the next read refreshes the
 * ancestors first, then this transform. World setters convert into the parent's space and go
 * through the local setters. Parent links and child lists belong to GameObject and Scene, and
 * SetParent and SetSiblingIndex move the owning pointer between or within those lists. Destroyed
 * objects may still sit in a list, so counts and indexes skip them.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/log.h"

namespace engine {

namespace {

// Turns about z and leaves z alone: (1, 0, 5) by 90 degrees gives about (0, 1, 5). Zero degrees
// returns the input exactly, with no rounding.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis scaled to 0 cannot be inverted. Giving 0 keeps infinities and NaN out of the local
// values.
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

}  // namespace

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::RefreshWorld() const {
    // The same arithmetic, in the same order, as walking the chain on every read, so a
    // cached value is bit for bit the value the walk gives.
    if (const Transform* p = parent()) {
        // World() refreshes a stale parent first, so this recurses up to the nearest fresh
        // ancestor. For a parent at (10, 0) with scale 2 and rotation 90, local (1, 0) is scaled
        // to (2, 0), turned to (0, 2) and lands at (10, 2).
        const WorldValues& up = p->World();
        Vec3 scaled = Vec3::Scale(up.scale, localPosition_);
        if (up.rotation != 0)
            scaled = {scaled.x * up.cos - scaled.y * up.sin, scaled.x * up.sin + scaled.y * up.cos,
                      scaled.z};
        world_.position = up.position + scaled;
        world_.rotation = up.rotation + localRotation_;
        world_.scale = Vec3::Scale(up.scale, localScale_);
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    // Kept with the cached values so that children and TransformPoint need no trigonometry of
    // their own.
    if (world_.rotation != 0) {
        float rad = world_.rotation * std::numbers::pi_v<float> / 180.0f;
        world_.cos = std::cos(rad);
        world_.sin = std::sin(rad);
    } else {
        world_.cos = 1;
        world_.sin = 0;
    }
    worldStale_ = false;
}

// The early return depends on RefreshWorld refreshing every stale ancestor before it clears its
// own flag. Clearing the flag any other way could leave descendants with old values.
void Transform::MarkWorldStale() {
    if (worldStale_) return;
    worldStale_ = true;
    for (const auto& child : owner_->children_)
        child->transform_.MarkWorldStale();
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// Angles are subtracted without wrapping: world 30 under a parent at 50 gives local -20.
void Transform::SetRotation(float worldDegrees) {
    Transform* p = parent();
    SetLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const WorldValues& w = World();
    Vec3 scaled = Vec3::Scale(w.scale, local);
    if (w.rotation != 0)
        scaled = {scaled.x * w.cos - scaled.y * w.sin, scaled.x * w.sin + scaled.y * w.cos,
                  scaled.z};
    return w.position + scaled;
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. With a transform at
// (10, 2), rotation 90 and scale 2, the point (10, 6) becomes (0, 4), then (4, 0), then (2, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 unrotated = Rotate(world - position(), -rotation());
    Vec3 s = lossyScale();
    return {SafeDivide(unrotated.x, s.x), SafeDivide(unrotated.y, s.y),
            SafeDivide(unrotated.z, s.z)};
}

// A null parent makes the object a root of its present scene. Asking for the parent it already has
// changes nothing, not even its place among siblings.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *owner_;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent_) return;
    // Starts at the target itself, so parenting an object to itself is refused too. Either case
    // would make a subtree own itself.
    for (GameObject* p = target; p; p = p->parent_) {
        if (p == &self) {
            Log::Error("[Transform] cannot parent '", self.name(), "' under its own descendant '",
                       target->name(), "'");
            return;
        }
    }

    // Read before any link changes, because afterwards these would be computed from the new
    // parent.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();

    auto& from = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    std::unique_ptr<GameObject> owned;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == &self) {
            // Ownership is taken out before the erase; erasing a slot that still held the object
            // would destroy it, and this transform with it.
            owned = std::move(*it);
            from.erase(it);
            break;
        }
    }
    if (!owned) return;

    Scene* scene = target ? target->scene_ : self.scene_;
    auto& to = target ? target->children_ : scene->roots_;
    to.push_back(std::move(owned));
    self.parent_ = target;
    ++hierarchyVersion_;
    // The local values have not changed, but what they are relative to has.
    MarkWorldStale();
    std::vector<GameObject*> subtree;
    // The new parent may belong to another scene, so the collected objects have their scene
    // pointer updated as well.
    self.CollectSubtree(subtree);
    for (GameObject* o : subtree)
        o->scene_ = scene;

    if (worldPositionStays) {
        Transform* p = parent();
        Vec3 parentScale = p ? p->lossyScale() : Vec3::One();
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 2 under a parent of scale 4 gives local 0.5.
        SetLocalScale({SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)});
    }
    self.RefreshActiveInHierarchy();
}

size_t Transform::childCount() const {
    size_t count = 0;
    for (const auto& c : owner_->children_)
        if (c->alive()) ++count;
    return count;
}

Transform* Transform::GetChild(size_t index) const {
    for (const auto& c : owner_->children_) {
        if (!c->alive()) continue;
        // Counts down over live children: with A, a destroyed B, and C, index 1 gives C. This
        // matches the filter in childCount.
        if (index == 0) return &c->transform_;
        --index;
    }
    return nullptr;
}

size_t Transform::GetSiblingIndex() const {
    const GameObject& self = *owner_;
    const auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    size_t index = 0;
    for (const auto& c : list) {
        if (c.get() == &self) return index;
        if (c->alive()) ++index;
    }
    return index;
}

void Transform::SetSiblingIndex(size_t index) {
    GameObject& self = *owner_;
    if (!self.alive()) return;
    auto& list = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    size_t live = 0;
    for (const auto& c : list)
        if (c->alive()) ++live;
    // A live object in its own list makes `live` at least 1, so the subtraction does not wrap. An
    // object already in place leaves hierarchyVersion_ alone, which spares caches a rebuild.
    if (std::min(index, live - 1) == GetSiblingIndex()) return;
    auto at = std::find_if(list.begin(), list.end(),
                           [&self](const auto& owned) { return owned.get() == &self; });
    if (at == list.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*at);
    list.erase(at);
    // Count live siblings only: destroyed ones wait in the list until the frame frees them.
    auto to = list.begin();
    // The index is counted with the object already taken out. Moving A to 1 in A, B, C leaves B,
    // C; the walk passes B, stops at C and gives B, A, C. An index past the end inserts last.
    for (size_t passed = 0; to != list.end(); ++to) {
        if (!(*to)->alive()) continue;
        if (passed == index) break;
        ++passed;
    }
    list.insert(to, std::move(owned));
    ++hierarchyVersion_;
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<size_t>(-1));
}

Transform* Transform::Find(std::string_view path) const {
    const GameObject* node = owner_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "/Body//Shadow" equals "Body/Shadow", and an empty path
        // gives this transform.
        if (step.empty()) continue;
        node = node->FindChild(step);
        if (!node) return nullptr;
    }
    return const_cast<Transform*>(&node->transform_);
}

}  // namespace engine
