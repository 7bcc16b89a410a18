/*
 * Builds the live effect of four buffs and reads the record fields that three of them add.
 * ReadFields has to fill a buff before EnterEffect hands those values, with the buff's conditions
 * and the copy, to a new effect. EnterEffect is const, so one buff can start several effects.
 */
#include "blessings/effects/input_buffs.h"

#include "blessings/effects/bound_heart_effect.h"
#include "blessings/effects/reaction_effects.h"
#include "combat/conditions/condition_data.h"
#include "core/data/record_reader.h"

// ---- shaman charm

std::shared_ptr<IActiveBuffEffect> ShamanCharmBuff::EnterEffect(
    Player& player, const std::shared_ptr<BlessInstance>& instance) const {
    // The effect's constructor reads the copy's counter at once, so a null copy must stop here.
    if (!instance) return nullptr;
    return std::make_shared<ActiveShamanCharmEffect>(player, possibleConditions, instance,
                                                     Attack());
}

// ---- ignition

std::shared_ptr<IActiveBuffEffect> IgnitionBuff::EnterEffect(
    Player& player, const std::shared_ptr<BlessInstance>& instance) const {
    if (!instance) return nullptr;
    return std::make_shared<ActiveIgnitionEffect>(player, possibleConditions, instance,
                                                  conditionData);
}

void IgnitionBuff::ReadFields(RecordReader& record, const PrefabLibrary& prefabs) {
    const engine::Json* value = record.Object("conditionData", RecordReader::Required);
    // Without the object, conditionData stays as it was, null by default.
    if (!value) return;
    RecordReader condition(*value, record.source(), record.FieldPath("conditionData"),
                           record.report());
    // Filled while still mutable, then stored as a pointer to const that the effects of this buff
    // share.
    auto data = std::make_shared<ConditionData>();
    condition.Read("name", data->name, RecordReader::Required);
    condition.ReadEnum("behaviorType", data->behaviorType, RecordReader::Required);
    data->ReadFields(condition, *value, prefabs);
    // Comes after the reads above and the condition's own ReadFields, so that fields taken by
    // either count as read.
    condition.WarnUnreadFields();
    conditionData = std::move(data);
}

// ---- star dust

std::shared_ptr<IActiveBuffEffect> StarDustBuff::EnterEffect(
    Player& player, const std::shared_ptr<BlessInstance>& instance) const {
    if (!instance) return nullptr;
    return std::make_shared<ActiveStarDustEffect>(player, possibleConditions, instance,
                                                  starDustItemID);
}

void StarDustBuff::ReadFields(RecordReader& record, const PrefabLibrary&) {
    record.Read("starDustItemID", starDustItemID);
}

// ---- bound heart

std::shared_ptr<IActiveBuffEffect> BoundHeartBuff::EnterEffect(
    Player& player, const std::shared_ptr<BlessInstance>& instance) const {
    if (!instance) return nullptr;
    // An unset recipe becomes a default-constructed AttackRecipe, so the effect receives a recipe
    // value in either case.
    return std::make_shared<ActiveBoundHeartEffect>(
        player, possibleConditions, instance, followBehaviorRecipe.Get().value_or(AttackRecipe{}),
        Attack());
}

void BoundHeartBuff::ReadFields(RecordReader& record, const PrefabLibrary&) {
    followBehaviorRecipe.Read(record, "followBehaviorRecipe");
}
