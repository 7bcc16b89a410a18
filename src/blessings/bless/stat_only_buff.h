#pragma once

#include "blessings/bless/bless_buff.h"

// A buff that only places its conditions on the player, each at the copy's grade for its
// tag, owned by the copy.
class StatOnlyBuff : public BlessBuff {
  public:
    enum class Variant {
        Plain,      // nothing more
        Logged,     // a log line per condition
        Announced,  // the blessing-effect broadcast per condition
    };
    Variant variant = Variant::Plain;
    // The fork's exit removes the copy's stat modifiers and keeps its conditions.
    bool exitRemovesModifiersOnly = false;

    std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const override;
    void ExitEffect(Player& player, BlessInstance& instance) const override;
};
