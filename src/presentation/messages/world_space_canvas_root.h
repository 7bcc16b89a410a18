#pragma once

#include <map>
#include <vector>

#include "core/singleton.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

enum class WorldSpaceCanvasLayer : int {
    FloatingMessages = 0,
    PersistentMessages = 1,
    SpeechBubbles = 2,
    CurrencyNotifications = 3,
    Misc = 10,
};

const char* LayerName(WorldSpaceCanvasLayer layer);

// The world's interface canvas: one root object per layer under its content root, the
// parents of world texts. What is drawn under it is sorted with the sprites on the "UI"
// sorting layer and drawn by the world camera, so texts stay over the things they name.
class WorldSpaceCanvasRoot : public Singleton<WorldSpaceCanvasRoot> {
  public:
    WorldSpaceCanvasRoot() { autoCreateIfMissing = false; }

    struct LayerRegistration {
        WorldSpaceCanvasLayer Layer = WorldSpaceCanvasLayer::Misc;
        engine::Ref<engine::GameObject> Root;
    };

    bool autoBindMainCamera = true;
    engine::Ref<engine::Camera> initialCamera;
    float planeDistance = 1;
    std::vector<LayerRegistration> predefinedLayers;

    engine::Transform* GetLayerRoot(WorldSpaceCanvasLayer layer);
    void AttachToLayer(engine::Transform* target, WorldSpaceCanvasLayer layer,
                       bool worldPositionStays);
    void RegisterCamera(engine::Camera* camera, bool overrideExisting);
    engine::Camera* Camera() const { return assignedCamera_.get(); }
    engine::Transform* ContentRoot();

  protected:
    void OnSingletonAwake() override;

  private:
    engine::Ref<engine::GameObject> contentRoot_;
    std::map<WorldSpaceCanvasLayer, engine::Ref<engine::GameObject>> layerLookup_;
    engine::Ref<engine::Camera> assignedCamera_;
};
