#pragma once

#include "combat/execution/base_effect_module.h"

class AttackData;

// Fires a further attack of the caster's attack system at the targets the effect's targeting
// finds (the additional attack's own targeting when that finds nothing). It needs a caster
// character with an attack system, a target object and a targeting strategy. Attacks that
// fire one another from their start effects would never return: past kMaxChainDepth nested
// additional attacks the chain stops with an error line.
//
//   { "type": "CasterAdditionalAttackEffectModule", "additionalAttack": "Wizard_Spark" }
class AdditionalAttackEffectModule : public BaseEffectModule {
  public:
    static constexpr int kMaxChainDepth = 8;

    // Bound by the attack database's loader to an attack of the same file.
    const AttackData* additionalAttack = nullptr;

    void Execute(const EffectContext& context) const final;
    void ReadFields(RecordReader& reader, ModuleReadContext& links) final;

  protected:
    // The caster form starts the attack from the caster's grid entity, the target form from
    // the target's.
    explicit AdditionalAttackEffectModule(bool fromTarget) : fromTarget_(fromTarget) {}

  private:
    bool fromTarget_;
};

class CasterAdditionalAttackEffectModule final : public AdditionalAttackEffectModule {
  public:
    CasterAdditionalAttackEffectModule() : AdditionalAttackEffectModule(false) {}
};

class TargetAdditionalAttackEffectModule final : public AdditionalAttackEffectModule {
  public:
    TargetAdditionalAttackEffectModule() : AdditionalAttackEffectModule(true) {}
};
