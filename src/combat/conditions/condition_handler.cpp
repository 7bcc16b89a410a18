/*
 * Keeps a character's list of active conditions in step with the stat modifiers and looping visual
 * effects they bring. AddEffect puts all three in place, and Update ticks the list and hands
 * finished conditions to Expire. RemoveEffectsByOwner and ReleaseAllConditions end conditions
 * early. A tick can reach back into this object through the damage it deals, so the walk in Update
 * checks the live list around each tick.
 */
#include "combat/conditions/condition_handler.h"

#include <algorithm>

#include "combat/conditions/condition_owner.h"
#include "combat/health/health_system.h"
#include "combat/stats/attribute_system.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"

namespace {

// Used both for showing and for returning, so a condition that never showed an effect does not
// take away the one another condition shows for the same status.
bool HasLoopingVfx(const ConditionData& data) {
    return data.vfxPrefab && data.isLoopVfx;
}

}  // namespace

void ConditionHandler::Awake() {
    attributeSystem_ = GetComponent<AttributeSystem>();
    health_ = GetComponent<HealthSystem>();
}

// Looked up again when missing, so the order in which a character's components were added
// does not matter.
AttributeSystem* ConditionHandler::Stats() {
    if (!attributeSystem_) attributeSystem_ = GetComponent<AttributeSystem>();
    return attributeSystem_.get();
}

HealthSystem* ConditionHandler::Health() {
    if (!health_) health_ = GetComponent<HealthSystem>();
    return health_.get();
}

void ConditionHandler::AddEffect(std::shared_ptr<const ConditionData> data,
                                 AttributeSystem* ownerCharacter,
                                 const IConditionOwner* ownerInstance, int grade) {
    if (!data) {
        engine::Log::Warning("[ConditionHandler] AddEffect without condition data on '",
                             gameObject().name(), "' ignored.");
        return;
    }
    StatSource owner(ownerInstance);
    // None is left out, since otherwise an owner's conditions without a status would displace one
    // another. The same status from another owner stays, so both can be active together.
    if (data->statusTypeToApply != StatusType::None) {
        std::erase_if(activeEffects_, [&](const auto& condition) {
            return condition->Owner() == owner &&
                   condition->Data().statusTypeToApply == data->statusTypeToApply;
        });
    }
    activeEffects_.push_back(
        std::make_shared<ActiveCondition>(data, ownerCharacter, ownerInstance, grade));
    if (HasLoopingVfx(*data)) {
        // The map holds one object per status; showing first would overwrite the old entry and
        // leave its object on the character with nothing to return it by.
        ReturnVfxOf(*data);
        ShowVfx(*data);
    }
    if (data->behaviorType != EffectBehaviorType::ModifyStat) return;
    std::optional<float> value = data->ValueAtGrade(grade);
    AttributeSystem* stats = Stats();
    // The condition is already in the list here, so without a value or stats it still runs its
    // duration and holds its status.
    if (!value || !stats) return;
    ModifierType type =
        data->modifierType == ModifierType::Const ? ModifierType::Const : ModifierType::Percent;
    stats->AddModifier(data->statToModify, StatModifier(*value, type, owner));
}

void ConditionHandler::RemoveEffectsByOwner(StatSource effectOwner) {
    if (AttributeSystem* stats = Stats()) stats->RemoveAllModifiersFromSource(effectOwner);
    // Walks backwards so that an erase shifts only entries already visited. The decrement inside
    // the test lets the unsigned index end at 0 without wrapping.
    for (size_t i = activeEffects_.size(); i-- > 0;) {
        if (i >= activeEffects_.size() || activeEffects_[i]->Owner() != effectOwner) continue;
        // This copy keeps the condition, and the data it refers to, alive past the erase.
        std::shared_ptr<ActiveCondition> removed = activeEffects_[i];
        activeEffects_.erase(activeEffects_.begin() + static_cast<std::ptrdiff_t>(i));
        if (HasLoopingVfx(removed->Data())) ReturnVfxOf(removed->Data());
    }
}

bool ConditionHandler::HasStatus(StatusType status) const {
    // Conditions without a status carry None, so the search below would match them.
    if (status == StatusType::None) return false;
    return std::any_of(activeEffects_.begin(), activeEffects_.end(), [&](const auto& condition) {
        return condition->Data().statusTypeToApply == status;
    });
}

void ConditionHandler::ReleaseAllConditions() {
    // The list is emptied before anything else happens, so Holds is false for each released
    // condition and an Update in progress passes over the rest of its snapshot.
    std::vector<std::shared_ptr<ActiveCondition>> released = std::move(activeEffects_);
    activeEffects_.clear();
    AttributeSystem* stats = Stats();
    for (auto it = released.rbegin(); it != released.rend(); ++it) {
        const ActiveCondition& condition = **it;
        if (HasLoopingVfx(condition.Data())) ReturnVfxOf(condition.Data());
        if (condition.Data().behaviorType == EffectBehaviorType::ModifyStat && stats)
            stats->RemoveAllModifiersFromSource(condition.Owner());
    }
    if (stats) stats->SetDirty();
}

// The pointers are borrowed from the list and last only while it holds those conditions; do not
// keep them across a frame.
std::vector<const ActiveCondition*> ConditionHandler::GetStatModifyingEffects() const {
    std::vector<const ActiveCondition*> out;
    for (const auto& condition : activeEffects_)
        if (condition->Data().behaviorType == EffectBehaviorType::ModifyStat)
            out.push_back(condition.get());
    return out;
}

engine::GameObject* ConditionHandler::ActiveVfx(StatusType status) const {
    auto it = activeVfx_.find(status);
    return it == activeVfx_.end() ? nullptr : it->second.get();
}

void ConditionHandler::Update() {
    if (activeEffects_.empty()) return;
    // The copied shared pointers keep a condition alive even when its own tick releases it.
    // Conditions added during the walk get their first tick next frame.
    const std::vector<std::shared_ptr<ActiveCondition>> snapshot = activeEffects_;
    float deltaTime = engine::Time::deltaTime();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!Holds(it->get())) continue;
        (*it)->Tick(deltaTime, Health());
        // Asked again because the tick may have removed this condition, whose effect and modifiers
        // were then already dealt with.
        if (Holds(it->get()) && (*it)->IsFinished()) Expire(*it);
    }
}

bool ConditionHandler::Holds(const ActiveCondition* condition) const {
    // Compares identity, not content: a replacement with the same data, owner and grade does not
    // count as the old condition.
    return std::any_of(activeEffects_.begin(), activeEffects_.end(),
                       [&](const auto& held) { return held.get() == condition; });
}

// Pass a pointer held outside activeEffects_, as Update does with its snapshot; a reference into
// the list itself would be disturbed by the erase.
void ConditionHandler::Expire(const std::shared_ptr<ActiveCondition>& condition) {
    // Comes first so that the search for other holders below cannot find the expiring condition
    // itself.
    std::erase(activeEffects_, condition);
    const ConditionData& data = condition->Data();
    if (HasLoopingVfx(data)) ReturnVfxOf(data);
    if (data.behaviorType != EffectBehaviorType::ModifyStat) return;
    AttributeSystem* stats = Stats();
    if (!stats) return;
    // Another stat condition of the same owner on the same stat still stands on the one
    // modifier that owner may hold there.
    bool stillHeld = std::any_of(activeEffects_.begin(), activeEffects_.end(), [&](const auto& c) {
        return c->Owner() == condition->Owner() &&
               c->Data().behaviorType == EffectBehaviorType::ModifyStat &&
               c->Data().statToModify == data.statToModify;
    });
    // Say an owner that does not keep modifiers has two conditions on one stat, with 3 and 5
    // seconds left: at 3 the modifier stays and the stats are only marked dirty, at 5 it is
    // removed.
    if (!condition->KeepsStatModifierAfterExpiry() && !stillHeld &&
        stats->RemoveModifierFromSource(data.statToModify, condition->Owner()))
        return;
    stats->SetDirty();
}

void ConditionHandler::ShowVfx(const ConditionData& data) {
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    if (!pools) return;
    engine::GameObject* vfx = pools->Get(data.vfxPrefab, transform().position(), 0.0f);
    if (!vfx) return;
    vfx->transform().SetParent(&transform());
    // Relative to the parent, so it has to follow SetParent; it puts the effect on the character's
    // origin.
    vfx->transform().SetLocalPosition({});
    // Conditions without a status share the None entry, and so show one effect between them.
    activeVfx_[data.statusTypeToApply] = vfx;
}

void ConditionHandler::ReturnVfxOf(const ConditionData& data) {
    auto it = activeVfx_.find(data.statusTypeToApply);
    if (it == activeVfx_.end()) return;
    engine::GameObject* vfx = it->second.get();
    // The entry goes even when the object has been destroyed elsewhere, so no empty entry stays
    // behind.
    activeVfx_.erase(it);
    if (!vfx) return;
    if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
        pools->Return(vfx);
    else
        engine::Destroy(vfx);
}
