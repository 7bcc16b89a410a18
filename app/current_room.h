#pragma once

#include "core/flow/game_manager.h"
#include "world/room/room_controller.h"

namespace tessera {

// The room the game flow has the player in, as the world's room runtime; null outside the
// game scene and between rooms.
inline RoomController* CurrentRoomController(const GameManager& game) {
    return dynamic_cast<RoomController*>(game.CurrentRoom());
}

}  // namespace tessera
