#pragma once

#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

// Keeps the main camera on player 0 once following has started; until then (no player
// yet) it looks at the centre of the room entered. Hits shake it. This is the first piece
// of the camera work (room bounds and zoom come with the presentation layer).
class CameraController : public engine::Component, public ICameraController, public ICameraShake {
  public:
    // Fraction of the remaining distance covered per second; 0 snaps.
    float followSharpness = 0;

    void FallowStart() override { following_ = true; }
    void FallowStop() { following_ = false; }
    bool following() const { return following_; }

    void ShakeCamera(float duration, float magnitude) override;
    bool shaking() const { return shakeDuration_ > 0; }

    TESSERA_FIELDS(followSharpness)

  protected:
    // The event hub wakes after the camera, so the camera listens from its first frame.
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    void LookAtRoom(const Room* room);

    bool following_ = false;
    engine::HandlerId roomEnterHandler_{};
    void PlaceAt(engine::Vec3 unshaken);

    // The shake is an offset over where the camera would be. That position is kept, not
    // recovered by subtracting the offset, so a shake leaves no rounding drift behind.
    engine::Vec3 shakeOffset_;
    engine::Vec3 unshaken_;
    engine::Vec3 lastPlaced_;
    bool placed_ = false;
    float shakeDuration_ = 0;
    float shakeElapsed_ = 0;
    float shakeMagnitude_ = 0;
};
