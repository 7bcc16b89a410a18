#include "blessings/bless/stat_only_buff.h"

#include "blessings/bless/bless.h"
#include "blessings/bless/bless_instance.h"
#include "combat/conditions/condition_data.h"
#include "combat/conditions/condition_handler.h"
#include "combat/player/player.h"
#include "combat/stats/attribute_system.h"
#include "core/event_manager.h"
#include "engine/util/log.h"

std::shared_ptr<IActiveBuffEffect> StatOnlyBuff::EnterEffect(
    Player& player, const std::shared_ptr<BlessInstance>& instance) const {
    ConditionHandler* conditions = player.conditionHandler();
    if (!conditions || !instance) return nullptr;
    for (const auto& condition : possibleConditions) {
        if (!condition) continue;
        int grade = instance->GetGradeForTag(condition->possibleTag);
        conditions->AddEffect(condition, player.attributeSystem(), instance.get(), grade);
        if (variant == Variant::Logged)
            engine::Log::Info("[", instance->BaseData().name, "] ",
                              EnumName(condition->possibleTag), " 효과(등급:", grade, ") 적용.");
        else if (variant == Variant::Announced)
            if (EventManager* events = EventManager::TryGetInstance())
                events->BroadcastBlessingEffect(instance->BaseData().itemIcon);
    }
    return nullptr;
}

void StatOnlyBuff::ExitEffect(Player& player, BlessInstance& instance) const {
    if (!exitRemovesModifiersOnly) {
        BlessBuff::ExitEffect(player, instance);
        return;
    }
    if (AttributeSystem* stats = player.attributeSystem()) {
        stats->RemoveAllModifiersFromSource(&instance);
        stats->ForceRecalculate();
    }
}
