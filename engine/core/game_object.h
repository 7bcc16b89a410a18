#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;
class Runtime;

// A named node of a scene: it holds components and children and has a transform.
// Objects are created through the runtime (CreateGameObject, Instantiate) and owned by
// their scene or their parent; other objects hold them through Ref<GameObject>.
class GameObject final : public Object {
  public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // A free-form label game code compares against ("Player"); empty by default.
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Physics layer (0..31) used by the trigger pass.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    GameObject* parent() const { return parent_; }
    // Children still alive, in order.
    std::vector<GameObject*> children() const;
    // The first live direct child with this name.
    GameObject* FindChild(std::string_view name) const;
    // The first live descendant with this name, depth first.
    GameObject* FindDescendant(std::string_view name) const;
    // Place among the live siblings (see Transform::GetSiblingIndex); UI draws siblings in
    // this order, so the last one is on top. A negative index counts as 0.
    int siblingIndex() const { return static_cast<int>(transform_.GetSiblingIndex()); }
    void SetSiblingIndex(int index) { transform_.SetSiblingIndex(index < 0 ? 0 : size_t(index)); }
    void SetAsLastSibling() { transform_.SetAsLastSibling(); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    // The first live component of type T (or derived from it).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Runtime;
    friend class Transform;
    friend class Component;

    GameObject(std::string name, Scene& scene);
    Component& AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void CollectSubtree(std::vector<GameObject*>& out);

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    int layer_ = 0;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->alive())
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->alive())
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (const auto& child : children_)
        if (T* c = child->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return out;
    out = GetComponents<T>();
    for (const auto& child : children_) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
