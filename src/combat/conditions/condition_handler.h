#pragma once

#include <map>
#include <memory>
#include <vector>

#include "combat/conditions/active_condition.h"
#include "combat/conditions/condition_types.h"
#include "combat/stats/stat_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class AttributeSystem;
class HealthSystem;
class IConditionOwner;

// The conditions on one character: advances them every frame in game time, shows one
// looping visual effect per status, answers status queries, and removes everything an owner
// added when that owner goes away. Sits on the character's root object next to its
// AttributeSystem (which stat conditions change) and its HealthSystem (which damage over
// time hits).
class ConditionHandler : public engine::Component {
  public:
    // Applies a condition. A condition with a status replaces the one the same owner placed
    // with that status; one without a status always adds another. A looping visual effect
    // replaces the one shown for its status. A stat condition adds its per-grade modifier
    // under the owner (none for a grade outside the table). `ownerCharacter` is the stats of
    // the character that applied it; null data is ignored with a warning.
    void AddEffect(std::shared_ptr<const ConditionData> data, AttributeSystem* ownerCharacter,
                   const IConditionOwner* ownerInstance, int grade);
    // Removes the owner's stat modifiers on every stat (raising the stats event) and every
    // condition it placed, with their visual effects.
    void RemoveEffectsByOwner(StatSource effectOwner);
    // False for None.
    bool HasStatus(StatusType status) const;
    // At a death: every condition goes with its visual effect and its owner's modifiers.
    void ReleaseAllConditions();
    // The active stat conditions in order of addition.
    std::vector<const ActiveCondition*> GetStatModifyingEffects() const;

    const std::vector<std::shared_ptr<ActiveCondition>>& activeEffects() const {
        return activeEffects_;
    }
    // The looping visual effect shown for a status, or null.
    engine::GameObject* ActiveVfx(StatusType status) const;

  protected:
    void Awake() override;
    // Ticks every condition of the frame's start, newest first. The walk runs over a
    // snapshot, so a tick that removes conditions (a burn that kills releases them all)
    // neither ticks a removed one nor ticks any twice.
    void Update() override;

  private:
    bool Holds(const ActiveCondition* condition) const;
    void Expire(const std::shared_ptr<ActiveCondition>& condition);
    void ShowVfx(const ConditionData& data);
    void ReturnVfxOf(const ConditionData& data);
    AttributeSystem* Stats();
    HealthSystem* Health();

    std::vector<std::shared_ptr<ActiveCondition>> activeEffects_;
    std::map<StatusType, engine::Ref<engine::GameObject>> activeVfx_;
    engine::Ref<AttributeSystem> attributeSystem_;
    engine::Ref<HealthSystem> health_;
};
