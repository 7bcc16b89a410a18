/*
 * Answers questions about a placed tile through its tileset and the definition looked up once at
 * construction. Without a definition, name and properties come from shared empty objects, so
 * references can still be returned.
 */
#include "engine/tilemap/tile.h"

#include "engine/tilemap/tileset.h"

namespace engine {

Tile::Tile(const Tileset& tileset, uint32_t localId, TileFlip flip)
    : tileset_(&tileset),
      definition_(tileset.FindDefinition(localId)),
      localId_(localId),
      flip_(flip) {}

uint32_t Tile::gid() const {
    // With a first id of 50, local id 3 gives 53.
    return tileset_->firstGid() + localId_;
}

const std::string& Tile::templateName() const {
    static const std::string none;
    return definition_ ? definition_->templateName : none;
}

const CustomProperties& Tile::properties() const {
    return definition_ ? definition_->properties : CustomProperties::None();
}

std::string Tile::Describe() const {
    return tileset_->Describe() + " tile " + std::to_string(localId_);
}

}  // namespace engine
