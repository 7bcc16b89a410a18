/*
 * Passes one shared condition to the handler of each character that targeting finds, together with
 * the caster's attribute system and this asset as owner. ReadFields resolves the condition's name
 * to a pointer at load, so Execute does no lookup and does nothing while that pointer is null.
 */
#include "combat/execution/target_apply_condition_effect.h"

#include "combat/character/character.h"
#include "combat/conditions/condition_database.h"
#include "combat/conditions/condition_handler.h"
#include "combat/execution/effect_context.h"
#include "combat/execution/effect_targets.h"
#include "combat/execution/module_read_context.h"
#include "core/data/record_reader.h"
#include "engine/core/game_object.h"
#include "engine/util/text.h"

void TargetApplyConditionEffect::Execute(const EffectContext& context) const {
    if (!applyCondition || !context.CasterObject || !context.TargetObject) return;
    auto* caster = context.CasterObject->GetComponent<Character>();
    if (!caster) return;
    std::optional<TargetingResult> found = FindEffectTargets(context);
    // No result, or a result of another type, ends here before Targets is read.
    if (!found || found->Type != TargettingType::Object) return;
    for (GridEntity* entity : found->Targets) {
        // A null or non-character entity fails the cast and is skipped; the rest of the list is
        // still served.
        auto* character = dynamic_cast<Character*>(entity);
        ConditionHandler* conditions = character ? character->conditionHandler() : nullptr;
        if (conditions)
            conditions->AddEffect(applyCondition, caster->attributeSystem(), this, grade);
    }
}

void TargetApplyConditionEffect::ReadFields(RecordReader& reader, ModuleReadContext& links) {
    std::string name;
    if (reader.Read("applyCondition", name, RecordReader::Required)) {
        // Without a condition database the lookup gives null, so the name is reported as unknown.
        applyCondition = links.conditions ? links.conditions->Find(name) : nullptr;
        if (!applyCondition)
            reader.FieldError("applyCondition", "unknown condition " + engine::Quoted(name));
    }
    reader.Read("grade", grade);
    if (grade < 0) reader.FieldWarning("grade", "negative: no grade of a condition table fits");
}
