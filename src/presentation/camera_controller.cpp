/*
 * Places the camera once per frame in LateUpdate: it recovers the position without shake, eases it
 * towards the target if there is one, snaps x and y to the pixel grid and hands it to PlaceAt. The
 * Shake routine writes only shakeOffset_, which PlaceAt adds last, so following and shaking don't
 * disturb each other. Room events reach the same PlaceAt through LookAtRoom until a target is set.
 * Zooming is separate, a tween on the lens size.
 */
#include "presentation/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"

namespace {

constexpr const char* kNoPlayerError =
    "따라갈 플레이어를 찾지 못했습니다! GameManager에 플레이어가 등록되었는지 확인하세요.";

}  // namespace

// At 32 pixels per unit, 1.02 scales to 32.64 and returns 33 / 32 = 1.03125. A grid of zero or
// less, or a value that isn't finite, returns the value unchanged.
float CameraController::SnapToGrid(float value, int pixelsPerUnit) {
    if (pixelsPerUnit <= 0 || !std::isfinite(value)) return value;
    double scaled = double(value) * pixelsPerUnit;
    double lower = std::floor(scaled);
    double fraction = scaled - lower;
    // On a tie the even neighbour wins: 2.5 gives 2 and 3.5 gives 4. Comparing fmod with 0 also
    // works below zero, where -2.5 has the odd lower -3 and goes up to -2.
    double whole = fraction > 0.5               ? lower + 1
                   : fraction < 0.5             ? lower
                   : std::fmod(lower, 2.0) == 0 ? lower
                                                : lower + 1;
    return float(whole / pixelsPerUnit);
}

void CameraController::OnSingletonAwake() {
    if (!UICamera) UICamera = GetComponent<engine::Camera>();
    // Read before this class has zoomed anything; without a camera the default size stays.
    if (auto* camera = GetComponent<engine::Camera>()) restingLens_ = camera->orthographicSize();
    UpdatePixelsPerUnit();
    UpdatePixelsPerUnit();
}

float CameraController::currentLens() const {
    auto* camera = GetComponent<engine::Camera>();
    return camera ? camera->orthographicSize() : restingLens_;
}

void CameraController::ZoomLens(float size, float duration, bool quartic) {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    // The old zoom has to end first, or two tweens would write the lens size in turn.
    lensTween_.Kill();
    // The callbacks run on later frames, so they hold a Ref and test it at each call.
    engine::Ref<engine::Camera> lens(camera);
    lensTween_ = engine::tween::To([lens] { return lens ? lens->orthographicSize() : 0.0f; },
                                   [lens](float v) {
                                       if (lens) lens->SetOrthographicSize(v);
                                   },
                                   size, duration);
    lensTween_.SetEase(quartic ? engine::Ease::OutQuart : engine::Ease::OutQuad);
    lensTween_.SetTarget(camera);
}

void CameraController::UpdatePixelsPerUnit() {
    if (auto* camera = GetComponent<engine::Camera>()) {
        // A value below one half would round to 0, and SnapToGrid would then stop snapping; 1 is
        // the lowest grid.
        pixelsPerUnit = std::max(1, int(std::lround(camera->pixelsPerUnit())));
        return;
    }
    engine::Log::Warning(
        "[CameraController] 픽셀 퍼펙트 카메라 컴포넌트가 없어 픽셀 스냅이 동작하지 않습니다. "
        "기본값 ",
        kDefaultPixelsPerUnit, "을(를) 사용합니다.");
    pixelsPerUnit = kDefaultPixelsPerUnit;
}

void CameraController::Start() {
    GameServices::Current().Provide<ICameraShake>(*this, *this);
    if (auto* events = EventManager::TryGetInstance()) {
        roomEnterHandler_ = events->OnRoomEnter.Add([this](const Room* room) { LookAtRoom(room); });
        // Remembers that roomEnterHandler_ is a real subscription, so that destruction removes
        // only what was added.
        listening_ = true;
    }
}

void CameraController::OnSingletonDestroy() {
    if (listening_)
        if (auto* events = EventManager::TryGetInstance())
            events->OnRoomEnter.Remove(roomEnterHandler_);
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<ICameraShake>(*this);
}

void CameraController::FallowStart() {
    GameManager* game = GameManager::Instance();
    engine::Component* player = game ? game->GetCharacterComponentByIndex(0) : nullptr;
    if (!player) {
        engine::Log::Error(kNoPlayerError);
        return;
    }
    // From here on LookAtRoom returns early, so entering a room no longer moves the camera.
    target = &player->gameObject();
    UpdatePixelsPerUnit();
}

void CameraController::ShakeCamera(float duration, float magnitude) {
    // The stopped shake's offset stays until the new one overwrites it, which it does at
    // once: the new shake is at full strength from this frame on.
    shakeCoroutine_.Stop();
    shakeCoroutine_ = StartRoutine(Shake(duration, magnitude));
}

engine::Routine CameraController::Shake(float duration, float magnitude) {
    float elapsed = 0;
    while (elapsed < duration) {
        float strength = magnitude * (1 - elapsed / duration);
        float x = engine::Random::Range(-1.0f, 1.0f) * strength;
        float y = engine::Random::Range(-1.0f, 1.0f) * strength;
        shakeOffset_ = {x, y, 0};
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // Without this the last random offset would stay on the camera.
    shakeOffset_ = {};
}

void CameraController::LookAtRoom(const Room* room) {
    if (target || !room) return;
    engine::GameObject* instance = room->instantiatedRoom.get();
    auto* controller = instance ? instance->GetComponent<RoomController>() : nullptr;
    if (!controller) return;
    engine::Vec3 centre = controller->TrueCenterWorldPosition();
    centre.z = unshaken_.z;
    // Before the first PlaceAt, unshaken_ holds no camera position yet, so the depth comes from
    // the transform.
    if (!placed_) centre.z = transform().position().z;
    PlaceAt(centre);
}

void CameraController::LateUpdate() {
    // Someone else may have moved the camera since: then that is where it stands.
    engine::Vec3 now = transform().position();
    // An untouched transform still contains last frame's shake, so the step starts from unshaken_;
    // starting from the transform would add up the offsets frame after frame.
    engine::Vec3 here = placed_ && now == lastPlaced_ ? unshaken_ : now;
    if (target) {
        engine::Vec3 goal = target->transform().position();
        // At speed 10 a frame of 0.02 seconds covers 0.2 of the way. A frame of 0.5 seconds would
        // give 5 and overshoot, so the share stops at 1.
        float t = std::clamp(smoothSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
        here.x = SnapToGrid(here.x + (goal.x - here.x) * t, pixelsPerUnit);
        here.y = SnapToGrid(here.y + (goal.y - here.y) * t, pixelsPerUnit);
    }
    // Runs without a target too, since this is what makes a shake visible.
    PlaceAt(here);
}

// Position and lastPlaced_ must be set together: LateUpdate compares the two to notice a move made
// elsewhere.
void CameraController::PlaceAt(engine::Vec3 unshaken) {
    unshaken_ = unshaken;
    lastPlaced_ = unshaken + shakeOffset_;
    placed_ = true;
    transform().SetPosition(lastPlaced_);
}
