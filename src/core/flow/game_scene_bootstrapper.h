#pragma once

#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "engine/util/json_record.h"

// Starts the game scene: boots GameManager one frame after the scene loaded, waits for the
// stage, the chapter, the pools and player 0, keeps the opening wipe closed a little longer
// and lifts it.
class GameSceneBootstrapper : public engine::Component {
  public:
    TransitionType transitionType = TransitionType::Circle;
    bool flip = true;
    float minCoverSeconds = 0.15f;
    // How long to wait for the world to be ready before uncovering anyway.
    float readyTimeoutSeconds = 5.0f;

    bool uncovered() const { return uncovered_; }

    TESSERA_FIELDS(transitionType, flip, minCoverSeconds, readyTimeoutSeconds)

  protected:
    void Start() override;

  private:
    engine::Routine Run();
    bool WorldReady() const;
    bool uncovered_ = false;
};
