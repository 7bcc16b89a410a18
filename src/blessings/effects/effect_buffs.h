#pragma once

#include <memory>

#include "blessings/bless/bless_buff.h"
#include "blessings/effects/constant_stat_effects.h"
#include "blessings/effects/timed_stat_effects.h"
#include "blessings/effects/value_holding_effects.h"

// A buff whose entry creates the live effect E for the player and the copy.
template <class E>
class EffectBuff : public BlessBuff {
  public:
    std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const override {
        if (!instance) return nullptr;
        return std::make_shared<E>(player, possibleConditions, instance);
    }
};
