#include "blessings/effects/active_buff_effect.h"

#include <cmath>

#include "blessings/bless/bless.h"
#include "combat/conditions/condition_data.h"
#include "combat/health/health_system.h"
#include "combat/stats/attribute_system.h"
#include "core/event_manager.h"

BlessEffect::BlessEffect(Player& player, const ConditionList& conditions,
                         std::shared_ptr<BlessInstance> instance)
    : player_(&player), conditions_(conditions), instance_(std::move(instance)) {}

void BlessEffect::CleanUp() {
    if (cleanedUp_) return;
    cleanedUp_ = true;
    subscriptions_.clear();
    OnCleanUp();
}

void BlessEffect::ReadValue(BlessTag tag, float& value) const {
    for (const auto& condition : conditions_) {
        if (!condition || condition->possibleTag != tag) continue;
        if (std::optional<float> atGrade = condition->ValueAtGrade(instance_->GetGradeForTag(tag)))
            value = *atGrade;
        return;
    }
}

void BlessEffect::ReadCount(BlessTag tag, int& count) const {
    float value = static_cast<float>(count);
    ReadValue(tag, value);
    count = static_cast<int>(std::trunc(value));
}

bool BlessEffect::HasValue(BlessTag tag) const {
    for (const auto& condition : conditions_)
        if (condition && condition->possibleTag == tag)
            return condition->ValueAtGrade(instance_->GetGradeForTag(tag)).has_value();
    return false;
}

AttributeSystem* BlessEffect::Stats() const {
    Player* p = player();
    return p ? p->attributeSystem() : nullptr;
}

HealthSystem* BlessEffect::Health() const {
    Player* p = player();
    return p ? p->healthSystem() : nullptr;
}

void BlessEffect::RemoveAndRecalculate(StatSource source) const {
    if (AttributeSystem* stats = Stats()) {
        stats->RemoveAllModifiersFromSource(source);
        stats->ForceRecalculate();
    }
}

void BlessEffect::Broadcast() const {
    if (EventManager* events = EventManager::TryGetInstance())
        events->BroadcastBlessingEffect(instance_->BaseData().itemIcon);
}
