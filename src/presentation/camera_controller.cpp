#include "presentation/camera_controller.h"

#include <algorithm>

#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/util/random.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"

void CameraController::Start() {
    GameServices::Current().Provide<ICameraShake>(*this, *this);
    if (auto* events = EventManager::TryGetInstance())
        roomEnterHandler_ = events->OnRoomEnter.Add([this](const Room* room) { LookAtRoom(room); });
}

void CameraController::OnDestroy() {
    if (auto* events = EventManager::TryGetInstance())
        events->OnRoomEnter.Remove(roomEnterHandler_);
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<ICameraShake>(*this);
}

void CameraController::ShakeCamera(float duration, float magnitude) {
    shakeDuration_ = std::max(duration, 0.0f);
    shakeElapsed_ = 0;
    shakeMagnitude_ = magnitude;
}

void CameraController::LookAtRoom(const Room* room) {
    if (following_ || !room) return;
    engine::GameObject* instance = room->instantiatedRoom.get();
    auto* controller = instance ? instance->GetComponent<RoomController>() : nullptr;
    if (!controller) return;
    engine::Vec3 centre = controller->TrueCenterWorldPosition();
    centre.z = transform().position().z;
    PlaceAt(centre);
}

void CameraController::LateUpdate() {
    // Someone else may have moved the camera since: then that is where it stands.
    engine::Vec3 now = transform().position();
    engine::Vec3 here = placed_ && now == lastPlaced_ ? unshaken_ : now - shakeOffset_;
    GameManager* game = following_ ? GameManager::TryGetInstance() : nullptr;
    if (engine::Component* player = game ? game->GetCharacterComponentByIndex(0) : nullptr) {
        engine::Vec3 target = player->transform().position();
        target.z = here.z;
        float t = followSharpness <= 0
                      ? 1.0f
                      : std::clamp(followSharpness * engine::Time::deltaTime(), 0.0f, 1.0f);
        here = engine::Vec3::Lerp(here, target, t);
    }
    shakeOffset_ = {};
    if (shakeDuration_ > 0) {
        shakeElapsed_ += engine::Time::deltaTime();
        if (shakeElapsed_ >= shakeDuration_) {
            shakeDuration_ = 0;
        } else {
            float fade = shakeMagnitude_ * (1 - shakeElapsed_ / shakeDuration_);
            shakeOffset_ = engine::Vec3(engine::Random::Range(-1.0f, 1.0f),
                                        engine::Random::Range(-1.0f, 1.0f), 0) *
                           fade;
        }
    }
    PlaceAt(here);
}

void CameraController::PlaceAt(engine::Vec3 unshaken) {
    unshaken_ = unshaken;
    lastPlaced_ = unshaken + shakeOffset_;
    placed_ = true;
    transform().SetPosition(lastPlaced_);
}
