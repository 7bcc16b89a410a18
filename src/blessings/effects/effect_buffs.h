/*
 * Builds the live effect for a blessing, choosing the constructor call at compile time from what E
 * accepts. A single attack is tried first, then the attacks by grade, then no attack.
 */
#pragma once

#include <memory>
#include <type_traits>

#include "blessings/bless/bless_buff.h"
#include "blessings/effects/constant_stat_effects.h"
#include "blessings/effects/extra_attack_effects.h"
#include "blessings/effects/shot_effects.h"
#include "blessings/effects/timed_stat_effects.h"
#include "blessings/effects/value_holding_effects.h"
#include "engine/util/log.h"

// A buff whose entry creates the live effect E for the player and the copy, handing it the
// buff's attack or its attacks by grade when E takes them.
template <class E>
class EffectBuff : public BlessBuff {
  public:
    std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const override {
        // An effect cannot exist without its blessing copy, so a null one yields no effect.
        if (!instance) return nullptr;
        // Branches not chosen are discarded for E, so a constructor it lacks causes no compile
        // error.
        if constexpr (std::is_constructible_v<E, Player&, const ConditionList&,
                                              std::shared_ptr<BlessInstance>, const AttackData&>) {
            const AttackData* attack = Attack();
            // The constructor takes a reference, so a missing attack has to stop here.
            if (!attack) {
                engine::Log::Warning("[BlessBuff] ", kind, ": no attack '", attackDataName,
                                     "'; the effect is not created");
                return nullptr;
            }
            return std::make_shared<E>(player, possibleConditions, instance, *attack);
        } else if constexpr (std::is_constructible_v<E, Player&, const ConditionList&,
                                                     std::shared_ptr<BlessInstance>, AttackList>) {
            // The list is passed on as it is, without a check for missing attacks.
            return std::make_shared<E>(player, possibleConditions, instance, AttacksByGrade());
        } else {
            return std::make_shared<E>(player, possibleConditions, instance);
        }
    }
};
