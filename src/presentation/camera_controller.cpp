#include "presentation/camera_controller.h"

#include <algorithm>

#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"

void CameraController::Start() {
    if (auto* events = EventManager::TryGetInstance())
        roomEnterHandler_ = events->OnRoomEnter.Add([this](const Room* room) { LookAtRoom(room); });
}

void CameraController::OnDestroy() {
    if (auto* events = EventManager::TryGetInstance())
        events->OnRoomEnter.Remove(roomEnterHandler_);
}

void CameraController::LookAtRoom(const Room* room) {
    if (following_ || !room) return;
    engine::GameObject* instance = room->instantiatedRoom.get();
    auto* controller = instance ? instance->GetComponent<RoomController>() : nullptr;
    if (!controller) return;
    engine::Vec3 centre = controller->TrueCenterWorldPosition();
    centre.z = transform().position().z;
    transform().SetPosition(centre);
}

void CameraController::LateUpdate() {
    if (!following_) return;
    GameManager* game = GameManager::TryGetInstance();
    engine::Component* player = game ? game->GetCharacterComponentByIndex(0) : nullptr;
    if (!player) return;
    engine::Vec3 target = player->transform().position();
    engine::Vec3 here = transform().position();
    target.z = here.z;
    float t = followSharpness <= 0
                  ? 1.0f
                  : std::clamp(followSharpness * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetPosition(engine::Vec3::Lerp(here, target, t));
}
