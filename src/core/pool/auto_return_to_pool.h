#pragma once

#include "core/pool/particle_effect.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

// Gives a pooled effect back to the pools by itself: when its particle system has stopped,
// a fixed time after each activation, or never.
class AutoReturnToPool : public engine::Component {
  public:
    enum class ReturnCondition : int {
        ParticleSystem = 0,  // when the effect's particle system has stopped
        LifeTime = 1,        // lifeTime seconds of scaled time after each activation
        ManualOnly = 2,      // never by itself
    };

    ReturnCondition condition = ReturnCondition::ParticleSystem;
    float lifeTime = 2;

    // The particle system found when created; null without one.
    IParticleEffect* ps() const { return psOwner_ ? ps_ : nullptr; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Routine ReturnAfterLifeTime();
    void ReturnToPool();

    IParticleEffect* ps_ = nullptr;
    // Keeps ps() from reading a destroyed component.
    engine::Ref<engine::Component> psOwner_;
};
