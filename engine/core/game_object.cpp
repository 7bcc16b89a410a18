/*
 * Maintains the object tree and carries activity changes down it to the components. An object is
 * active in the hierarchy only while its own flag and its parent's effective state are both true,
 * and the result is cached in activeInHierarchy_. Attaching a component and changing activity both
 * lead to the component's Awake, then OnEnable.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go first, so their lives end before ours.
    children_.clear();
    // Without these explicit clears, reverse declaration order would destroy transform_ first,
    // then the components, then the children.
    components_.clear();
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_)
        if (c->alive()) out.push_back(c.get());
    return out;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->alive() && c->name_ == name) return c.get();
    return nullptr;
}

// Depth comes before breadth: with children A and X, where A also has a child X, the X under A is
// returned.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (!c->alive()) continue;
        if (c->name_ == name) return c.get();
        if (GameObject* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    Runtime::Current().RegisterComponent(c);
    if (activeInHierarchy_) {
        c.CallAwakeIfNeeded();
        // Awake may have destroyed or disabled the component or deactivated the object, so all
        // three are checked again.
        if (c.alive() && c.enabled_ && activeInHierarchy_) c.CallOnEnable();
    }
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !alive() || destroying_) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (const auto& c : children_)
        if (c->alive()) c->CollectSubtree(out);
}

void GameObject::RefreshActiveInHierarchy() {
    // Activating a child under an inactive parent gives false here, equal to the cached value, so
    // no hooks run until the parent becomes active.
    bool now = alive() && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;

    // Flip the flags of every object whose state follows ours first, then deliver the
    // hooks, so a hook that looks around sees the hierarchy in its final state.
    std::vector<GameObject*> changed;
    auto collect = [&](auto&& self, GameObject& o) -> void {
        changed.push_back(&o);
        o.activeInHierarchy_ = now;
        // A child whose own flag is off is inactive either way, so its whole subtree is skipped.
        for (const auto& c : o.children_)
            if (c->alive() && c->activeSelf_) self(self, *c);
    };
    collect(collect, *this);

    RoutineScheduler& routines = Runtime::Current().routines();
    for (GameObject* o : changed) {
        if (o->activeInHierarchy_ != now) continue;  // a hook changed it again
        // Indexed with the size read afresh, because a hook may add a component and reallocate the
        // vector. One added that way was already woken in AttachComponent, and its flags make the
        // calls below do nothing.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.alive()) continue;
            if (now) {
                c.CallAwakeIfNeeded();
                if (c.alive() && c.enabled_ && o->activeInHierarchy_) c.CallOnEnable();
            } else {
                c.CallOnDisable();
                // Needed apart from CallOnDisable, which returns early for a component already
                // disabled, while that component's routines may still be running.
                routines.StopAllOf(&c);
            }
        }
    }
}

}  // namespace engine
