#pragma once

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

// Sits on the main camera. Once following has started it eases towards player 0 and snaps
// to whole art pixels; until a player exists it looks at the centre of the room entered.
// Hits shake it, with or without a player.
//
// The shake is an offset over where the camera would be. That unshaken position is kept,
// followed and snapped, and the offset is added after snapping, so a shake never leaves a
// rounding drift behind and never moves z.
class CameraController : public Singleton<CameraController>,
                         public ICameraController,
                         public ICameraShake {
  public:
    static constexpr int kDefaultPixelsPerUnit = 32;

    // The camera belongs to its scene: a reloaded game scene brings its own.
    CameraController() { autoCreateIfMissing = false; }

    // The camera the screen-space canvases take as theirs; the camera on this object unless
    // the scene sets another.
    engine::Ref<engine::Camera> UICamera;
    // What the camera follows: player 0's object once FallowStart found it.
    engine::Ref<engine::GameObject> target;
    // Share of the remaining distance covered per second (clamped to the whole of it).
    float smoothSpeed = 10;
    // The snapping grid: one art pixel is 1 / pixelsPerUnit world units.
    int pixelsPerUnit = kDefaultPixelsPerUnit;

    TESSERA_FIELDS(smoothSpeed)

    // Follows player 0 from now on; without one, an error line and the old target stays.
    void FallowStart() override;
    void ShakeCamera(float duration, float magnitude) override;
    // Reads the art's pixels per unit from the camera on this object.
    void UpdatePixelsPerUnit();

    // The camera's orthographic size as it was when this woke.
    float restingLens() const override { return restingLens_; }
    float currentLens() const override;
    void ZoomLens(float size, float duration, bool quartic = false) override;

    bool shaking() const { return shakeCoroutine_.IsRunning(); }
    engine::Vec3 shakeOffset() const { return shakeOffset_; }

    // `value` on the 1 / pixelsPerUnit grid, halves going to the even neighbour.
    static float SnapToGrid(float value, int pixelsPerUnit);

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    // The event hub wakes after the camera, so the camera listens from its first frame.
    void Start() override;
    void LateUpdate() override;

  private:
    engine::Routine Shake(float duration, float magnitude);
    void LookAtRoom(const Room* room);
    void PlaceAt(engine::Vec3 unshaken);

    engine::HandlerId roomEnterHandler_{};
    bool listening_ = false;
    engine::RoutineHandle shakeCoroutine_;
    engine::Vec3 shakeOffset_;
    engine::Vec3 unshaken_;
    engine::Vec3 lastPlaced_;
    bool placed_ = false;
    float restingLens_ = engine::Camera::kDefaultOrthographicSize;
    engine::TweenHandle lensTween_;
};
