/*
 * Ties the type names written in template files to component classes. The strings are the contract
 * with content: a class can be renamed freely, but changing a string breaks the templates that use
 * it.
 */
#include "combat/attacks/attack_components.h"

#include "combat/attacks/area_damage_controller.h"
#include "combat/attacks/attack_builder.h"
#include "combat/attacks/attack_collider_database.h"
#include "combat/attacks/attack_system.h"
#include "combat/execution/attack_collider.h"
#include "combat/execution/delayed_activation.h"
#include "combat/execution/module_executor.h"

void RegisterAttackComponents(engine::ComponentFactory& factory) {
    factory.Register<AttackSystem>("AttackSystem");
    factory.Register<AttackCollider>("AttackCollider");
    factory.Register<DelayedActivation>("DelayedActivation");
    factory.Register<ModuleExecutor>("ModuleExecutor");
    factory.Register<AreaDamageController>("AreaDamageController");
    factory.Register<AttackBuilder>("AttackBuilder");
    factory.Register<AttackColliderDatabase>("AttackColliderDatabase");
}
