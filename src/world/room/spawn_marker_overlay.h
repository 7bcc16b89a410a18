#pragma once

#include <vector>

#include "engine/core/runtime.h"
#include "engine/util/delegate.h"

namespace engine {
struct DrawContext;
}
class RoomController;

// Shows where the room the player is in spawns its characters: a ring in the look
// "Marker_PlayerSpawn" or "Marker_EnemySpawn" on each spawn cell, drawn over the ground and
// under every sprite. Spawn points place no object of their own, so without this a designer
// could not see them in the running game.
class SpawnMarkerOverlay : public engine::RuntimeService {
  public:
    explicit SpawnMarkerOverlay(engine::Runtime& runtime);

    static SpawnMarkerOverlay& Current() {
        return engine::Runtime::Current().Service<SpawnMarkerOverlay>();
    }

    void Add(RoomController& room);
    void Remove(RoomController& room);

    bool enabled = true;

    static constexpr const char* kPlayerSpawnSprite = "Marker_PlayerSpawn";
    static constexpr const char* kEnemySpawnSprite = "Marker_EnemySpawn";

  private:
    void Draw(const engine::DrawContext& context);

    std::vector<RoomController*> rooms_;
    engine::Subscription underlay_;
};
