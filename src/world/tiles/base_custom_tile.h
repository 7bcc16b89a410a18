#pragma once

namespace engine {
class ObjectTemplate;
}

// What one tile of a room template stands for: the object template to place on its cell.
// Room templates resolve their tiles to these once, when the room database loads them, so
// building a room never looks a name up.
class BaseCustomTile {
  public:
    BaseCustomTile() = default;
    explicit BaseCustomTile(const engine::ObjectTemplate* tilePrefab) : TilePrefab(tilePrefab) {}
    virtual ~BaseCustomTile() = default;

    const engine::ObjectTemplate* TilePrefab = nullptr;

    virtual const engine::ObjectTemplate* GetPrefabToSpawn() const { return TilePrefab; }
};

// Tiles of the ground layers and of the object layers; they differ only in the layer that
// holds them.
class FloorTile : public BaseCustomTile {
  public:
    using BaseCustomTile::BaseCustomTile;
};
class ObjectTile : public BaseCustomTile {
  public:
    using BaseCustomTile::BaseCustomTile;
};
