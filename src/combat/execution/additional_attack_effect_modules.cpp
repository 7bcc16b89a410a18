/*
 * Launches a further attack through the caster's attack system when an effect runs. Execute first
 * resolves the caster, its AttackSystem and the origin entity, giving up quietly if one is
 * missing, then looks for targets and calls GenerateAttack while a ChainStep on the stack counts
 * the nesting. The counter belongs to the whole file, so a chain that mixes caster and target
 * forms is limited as one.
 */
#include "combat/execution/additional_attack_effect_modules.h"

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_system.h"
#include "combat/character/character.h"
#include "combat/execution/effect_context.h"
#include "combat/execution/effect_targets.h"
#include "combat/execution/module_read_context.h"
#include "core/data/record_reader.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"

namespace {

// Nested additional attacks on the stack right now (effects run on the frame's one thread).
int chainDepth = 0;

// Holds one nesting level for as long as it lives. The destructor gives the level back however the
// scope is left; a copy would give back a level it never took, hence the deleted copying.
struct ChainStep {
    ChainStep() { ++chainDepth; }
    ~ChainStep() { --chainDepth; }
    ChainStep(const ChainStep&) = delete;
    ChainStep& operator=(const ChainStep&) = delete;
};

}  // namespace

void AdditionalAttackEffectModule::Execute(const EffectContext& context) const {
    if (!additionalAttack || !context.CasterObject || !context.TargetObject ||
        !context.targetingData)
        return;
    auto* caster = context.CasterObject->GetComponent<Character>();
    auto* attacks = caster ? dynamic_cast<AttackSystem*>(caster->attackSystem()) : nullptr;
    if (!attacks) return;
    GridEntity* origin = fromTarget_ ? context.TargetObject->GetComponent<GridEntity>()
                                     : static_cast<GridEntity*>(caster);
    if (!origin) return;
    // Tested before this launch is counted: with a limit of 8, depths 0 to 7 may fire and the
    // ninth nested launch stops here.
    if (chainDepth >= kMaxChainDepth) {
        engine::Log::Error("[AdditionalAttack] '", additionalAttack->name, "' stopped: more than ",
                           kMaxChainDepth, " attacks fire one another");
        return;
    }
    std::optional<TargetingResult> targets = FindEffectTargets(context);
    ChainStep step;
    attacks->GenerateAttack(*additionalAttack, origin, nullptr, targets ? &*targets : nullptr);
}

void AdditionalAttackEffectModule::ReadFields(RecordReader& reader, ModuleReadContext& links) {
    if (!links.ReadAttackName(reader, "additionalAttack", additionalAttack))
        reader.FieldWarning("additionalAttack", "no attack: the effect does nothing");
}
