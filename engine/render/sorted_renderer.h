#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/camera_view.h"

namespace engine {

class Renderer;
class SpriteDrawSystem;

// What a world-space renderer draws with: the main camera's view of this frame, the
// screen and the sprite pass (for looks and warnings).
struct DrawContext {
    const CameraView& view;
    Renderer& renderer;
    SpriteDrawSystem& system;
};

// Base of components drawn in the sorted world pass (sprites, world text). The pass draws
// back to front by sorting layer order (see SortingLayers), then sortingOrder, then
// creation order, so equal keys keep the order the renderers were created in.
//
// A renderer is drawn while it is enabled and its object is active in the hierarchy
// (isVisible), and only when its screen bounds meet the screen.
class SortedRenderer : public Component {
  public:
    int sortingLayerId() const { return layerId_; }
    std::string_view sortingLayerName() const;
    // By name; an undefined name logs a warning and keeps the current layer.
    void SetSortingLayer(std::string_view name);
    // An undefined id logs a warning and keeps the current layer.
    void SetSortingLayerId(int id);
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    bool isVisible() const { return isActiveAndEnabled(); }
    // The game clock (Time::time) when this renderer was last enabled.
    double enabledTime() const { return enabledTime_; }

    // Screen pixels covered this frame, for culling; an empty rectangle draws nothing.
    virtual Rect ScreenBounds(const DrawContext& context) const = 0;
    virtual void Draw(const DrawContext& context) const = 0;

  protected:
    SortedRenderer() = default;

    // Register with the sprite pass; final so that no subclass can forget to.
    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class SpriteDrawSystem;

    int layerId_ = 0;
    int order_ = 0;
    double enabledTime_ = 0;
    size_t registryIndex_ = static_cast<size_t>(-1);
};

}  // namespace engine
