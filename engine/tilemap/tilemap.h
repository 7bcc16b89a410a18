#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/tilemap/tile_map_asset.h"

namespace engine {

class GameObject;

// One tile layer of a map, carried by a scene object. A room object has one child per
// layer, named after it ("Floor", "Objects"...), so room code finds a layer the way it
// finds any child. The layer's drawing can be switched off at run time (rooms do once
// the objects its tiles stand for are placed); the shared asset is never changed.
class Tilemap : public Component {
  public:
    Tilemap(std::shared_ptr<const TileMapAsset> map, std::string layerName);

    const std::shared_ptr<const TileMapAsset>& map() const { return map_; }
    const std::string& layerName() const { return layerName_; }
    // Null when the map has no tile layer of that name.
    const TileLayer* layer() const { return layer_; }

    // Empty when there is no layer.
    CellBounds cellBounds() const;
    const Tile* GetTile(Int2 cell) const;

    // Starts as the layer was saved (hidden in the editor stays hidden).
    bool layerVisible() const { return visible_; }
    void SetLayerVisible(bool visible) { visible_ = visible; }

  private:
    std::shared_ptr<const TileMapAsset> map_;
    std::string layerName_;
    const TileLayer* layer_ = nullptr;
    bool visible_ = false;
};

// Adds under `parent` one child object per tile layer of the map, in the map's order,
// each named after its layer and carrying a Tilemap of it.
std::vector<Tilemap*> AddTileLayerObjects(GameObject& parent,
                                          std::shared_ptr<const TileMapAsset> map);

}  // namespace engine
