/*
 * Flies an attack object out and back, one step per frame. Execute ages it, decides whether the
 * time to turn has come and, on the way back, aims at the owner anew before each move.
 * OnTriggerRequest is the other way to turn, by contact. The two meet in the executor's
 * `returning` flag: the module is const while it runs and holds only settings.
 */
#include "combat/execution/boomerang_behavior_module.h"

#include <algorithm>

#include "combat/attacks/attack_system.h"
#include "combat/execution/module_executor.h"
#include "core/data/record_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "world/damage/i_damageable.h"
#include "world/grid/grid_entity.h"

namespace {

// The character the boomerang comes back to; null once it is gone.
GridEntity* Catcher(const ModuleExecutor& module) {
    AttackSystem* system = module.Context.OwnerSystem.get();
    return system ? system->owner() : nullptr;
}

}  // namespace

void BoomerangBehaviorModule::Initialize(ModuleExecutor& module,
                                         const AttackExecutionContext&) const {
    module.returning = false;
    if (module.direction.SqrMagnitude() > 0) module.direction = module.direction.Normalized();
}

void BoomerangBehaviorModule::Execute(ModuleExecutor& module) const {
    AddLifetime(module);
    if (!module.returning) {
        // `Time` with a delay of 0 turns in the first frame; `Hit` with 0 never turns by time;
        // `Hit` with 2 turns at 2 seconds unless a hit comes first.
        const bool timedTurn =
            boomerangReturnType == BoomerangReturnType::Time || returnDelayTime > 0;
        if (timedTurn && module.lifetime >= returnDelayTime) module.returning = true;
    }
    if (module.returning) {
        GridEntity* owner = Catcher(module);
        if (!owner) {
            module.GenerateOnEndEffect();
            return;
        }
        const engine::Vec3 toOwner = owner->transform().position() - module.transform().position();
        const float distance = toOwner.Magnitude();
        const float step = speed * engine::Time::deltaTime();
        // The larger of the two limits counts, so a fast boomerang cannot jump over its owner: at
        // speed 5 and a 0.1 s frame the step is 0.5, and an owner 0.4 away is caught. Past this
        // check the distance is above kCatchDistance, so the division below never meets zero.
        if (distance <= std::max(step, kCatchDistance)) {
            // Moved first, because the end effects take the object's position.
            module.transform().SetPosition(owner->transform().position());
            module.GenerateOnEndEffect();
            return;
        }
        module.direction = toOwner * (1 / distance);
    }
    MoveStraight(module, speed);
    if (rotateToDirection) FaceDirection(module);
}

void BoomerangBehaviorModule::OnTriggerRequest(ModuleExecutor& module,
                                               engine::Collider2D& other) const {
    engine::GameObject& object = other.gameObject();
    GridEntity* owner = Catcher(module);
    if (owner && &owner->gameObject() == &object) return;
    GridEntity* origin = module.Context.OriginalGridEntity.get();
    if (origin && &origin->gameObject() == &object) return;
    if (!object.GetComponent<IDamageable>()) return;
    // The way back of a non-piercing boomerang: contacts are ignored.
    if (module.returning && !isPierce) return;
    module.RequestColliderGeneration(object.transform().position());
    // Only a piercing `Time` boomerang flies on outward after a hit.
    if (boomerangReturnType == BoomerangReturnType::Hit || !isPierce) module.returning = true;
}

void BoomerangBehaviorModule::ReadFields(RecordReader& reader) {
    reader.ReadEnum("boomerangReturnType", boomerangReturnType);
    reader.Read("returnDelayTime", returnDelayTime);
    reader.Read("speed", speed);
    reader.Read("rotateToDirection", rotateToDirection);
    reader.Read("isPierce", isPierce);
}
