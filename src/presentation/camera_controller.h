#pragma once

#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

// Keeps the main camera on player 0 once following has started; until then (no player
// yet) it looks at the centre of the room entered. This is the first piece of the camera
// work (shake, room bounds and zoom come with the presentation layer).
class CameraController : public engine::Component, public ICameraController {
  public:
    // Fraction of the remaining distance covered per second; 0 snaps.
    float followSharpness = 0;

    void FallowStart() override { following_ = true; }
    void FallowStop() { following_ = false; }
    bool following() const { return following_; }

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
};
