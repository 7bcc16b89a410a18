#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A template (prefab) for scene objects: a named recipe that adds the components and
// children of one kind of object. Templates are assets, never scene objects: finding
// components in the scenes never sees them. Runtime::Instantiate builds an instance.
class ObjectTemplate {
  public:
    using Build = std::function<void(GameObject&)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Build build, bool active = true)
        : name_(std::move(name)), build_(std::move(build)), active_(active) {}

    const std::string& name() const { return name_; }
    bool active() const { return active_; }
    bool valid() const { return static_cast<bool>(build_); }
    void BuildInto(GameObject& object) const {
        if (build_) build_(object);
    }

  private:
    std::string name_;
    Build build_;
    bool active_ = true;
};

}  // namespace engine
