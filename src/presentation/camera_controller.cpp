#include "presentation/camera_controller.h"

#include <algorithm>

#include "core/flow/game_manager.h"
#include "engine/core/time.h"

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
