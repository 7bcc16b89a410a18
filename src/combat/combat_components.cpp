#include "combat/combat_components.h"

#include "combat/conditions/condition_handler.h"
#include "combat/health/health_system.h"
#include "combat/stats/attribute_system.h"

void RegisterCombatComponents(engine::ComponentFactory& factory) {
    factory.Register<AttributeSystem>("AttributeSystem");
    factory.Register<HealthSystem>("HealthSystem");
    factory.Register<ConditionHandler>("ConditionHandler");
}
