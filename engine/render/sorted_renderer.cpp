/*
 * Holds a renderer's sorting layer as an id and keeps the renderer registered with the
 * SpriteDrawSystem while it is enabled. Both layer setters accept only a layer that SortingLayers
 * knows; otherwise they log a warning and leave the current one.
 */
#include "engine/render/sorted_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/util/log.h"

namespace engine {

std::string_view SortedRenderer::sortingLayerName() const {
    return SortingLayers::NameOf(layerId_);
}

void SortedRenderer::SetSortingLayer(std::string_view name) {
    // The name is resolved once, here. An unknown name is not remembered, so defining the layer
    // later does not move this renderer.
    if (auto id = SortingLayers::Find(name)) {
        layerId_ = *id;
        return;
    }
    Log::Warning("[SpriteDraw] '", gameObject().name(), "': no sorting layer named '", name,
                 "'; keeping '", sortingLayerName(), "'");
}

void SortedRenderer::SetSortingLayerId(int id) {
    if (SortingLayers::Exists(id)) {
        layerId_ = id;
        return;
    }
    Log::Warning("[SpriteDraw] '", gameObject().name(), "': no sorting layer with id ", id,
                 "; keeping '", sortingLayerName(), "'");
}

void SortedRenderer::OnEnable() {
    // Taken anew on each enable, and before registering, so the draw system is handed a renderer
    // whose time is already current.
    enabledTime_ = Time::time();
    Runtime::Current().Service<SpriteDrawSystem>().AddRenderer(*this);
}

void SortedRenderer::OnDisable() {
    if (auto* system = Runtime::Current().TryService<SpriteDrawSystem>())
        system->RemoveRenderer(*this);
}

}  // namespace engine
