/*
 * Moves a projectile's executor in a straight line each frame, turns its visual and ages it, while
 * a trigger contact asks for a hit at the touched object's position. Both callbacks are const:
 * direction, speed and age stay with the executor and this module supplies only its settings.
 */
#include "combat/execution/projectile_behavior_module.h"

#include "combat/execution/module_executor.h"
#include "core/data/record_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "world/damage/i_damageable.h"
#include "world/grid/grid_entity.h"

void ProjectileBehaviorModule::Execute(ModuleExecutor& module) const {
    if (module.direction == engine::Vec3::Zero()) return;
    MoveStraight(module, module.speed);
    if (engine::Transform* visual = module.visualTransform()) {
        if (autoRotate)
            visual->SetLocalRotation(visual->localRotation() +
                                     rotationSpeed * engine::Time::deltaTime());
        else if (rotateToDirection)
            FaceDirection(module);
    }
    // Aged after the move, so the step for this frame is taken before the duration is checked.
    Age(module);
}

void ProjectileBehaviorModule::OnTriggerRequest(ModuleExecutor& module,
                                                engine::Collider2D& other) const {
    engine::GameObject& object = other.gameObject();
    if (module.Context.OwnerSystem) {
        // The origin can be null by now, and then no object is exempt.
        GridEntity* origin = module.Context.OriginalGridEntity.get();
        if (origin && &origin->gameObject() == &object) return;
    }
    // Anything without an IDamageable neither takes the hit nor spends the projectile, which flies
    // on through it.
    if (!object.GetComponent<IDamageable>()) return;
    module.RequestColliderGeneration(object.transform().position());
    if (!isPierce) engine::Destroy(&module.gameObject());
}

void ProjectileBehaviorModule::ReadFields(RecordReader& reader) {
    reader.Read("rotateToDirection", rotateToDirection);
    reader.Read("isPierce", isPierce);
    reader.Read("autoRotate", autoRotate);
    reader.Read("rotationSpeed", rotationSpeed);
}
