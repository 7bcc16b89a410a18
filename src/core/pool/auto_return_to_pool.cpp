/*
 * Awake settles the return condition, then OnEnable starts a timer for LifeTime, or Update polls
 * the particle system. Both paths end in ReturnToPool, which does nothing without a pool manager.
 */
#include "core/pool/auto_return_to_pool.h"

#include "core/pool/object_pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"

void AutoReturnToPool::Awake() {
    if (condition != ReturnCondition::ParticleSystem) return;
    ps_ = gameObject().GetComponentInChildren<IParticleEffect>();
    // The cast reaches the component behind the interface, whose reference tells ps() whether the
    // effect still exists.
    psOwner_ = dynamic_cast<engine::Component*>(ps_);
    if (ps_) return;
    engine::Log::Error("'", gameObject().name(),
                       "'에 ParticleSystem이 없지만 반환 조건이 ParticleSystem입니다. LifeTime으로 "
                       "변경하거나 컴포넌트를 추가하세요.");
    // From here on OnEnable takes the timer branch and Update no longer polls.
    condition = ReturnCondition::LifeTime;
}

void AutoReturnToPool::OnEnable() {
    if (condition == ReturnCondition::LifeTime) StartRoutine(ReturnAfterLifeTime());
}

void AutoReturnToPool::Update() {
    if (condition != ReturnCondition::ParticleSystem) return;
    if (IParticleEffect* particles = ps(); particles && particles->IsStopped()) ReturnToPool();
}

engine::Routine AutoReturnToPool::ReturnAfterLifeTime() {
    co_await engine::WaitForSeconds(lifeTime);
    ReturnToPool();
}

void AutoReturnToPool::ReturnToPool() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->Return(&gameObject());
}
