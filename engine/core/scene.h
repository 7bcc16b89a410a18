#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: the root objects it owns. Scenes are made by registered builder
// functions (there is no editor); see Runtime::RegisterScene.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    // Root objects still alive, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

// The handle of an asynchronous scene load. Progress reaches 0.9 in the frame after the
// request and stays there while allowSceneActivation is false; once allowed, the scene
// is activated at the end of a frame and isDone turns true.
class SceneLoadOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return sceneName_; }

  private:
    friend class Runtime;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    int64_t requestFrame_ = 0;
};

}  // namespace engine
