/*
 * Ties scene objects to the tile layers of a shared map: each Tilemap resolves its layer by name
 * once, on construction, and forwards cell queries to it.
 */
#include "engine/tilemap/tilemap.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

Tilemap::Tilemap(std::shared_ptr<const TileMapAsset> map, std::string layerName)
    : map_(std::move(map)), layerName_(std::move(layerName)) {
    // A null map or unknown name leaves layer_ null and the component hidden. Otherwise layer_
    // points into the map, which map_ keeps alive.
    if (map_) layer_ = map_->FindLayer(layerName_);
    visible_ = layer_ && layer_->visible();
}

CellBounds Tilemap::cellBounds() const {
    return layer_ ? layer_->cellBounds() : CellBounds{};
}

const Tile* Tilemap::GetTile(Int2 cell) const {
    return layer_ ? layer_->GetTile(cell) : nullptr;
}

std::vector<Tilemap*> AddTileLayerObjects(GameObject& parent,
                                          std::shared_ptr<const TileMapAsset> map) {
    std::vector<Tilemap*> added;
    if (!map) return added;
    for (const TileLayer& layer : map->layers()) {
        GameObject& child = CreateGameObject(layer.name(), &parent);
        added.push_back(&child.AddComponent<Tilemap>(map, layer.name()));
    }
    return added;
}

}  // namespace engine
