/*
 * Default behaviour shared by the buff kinds: entering creates no effect object, and exiting asks
 * the player's condition handler to drop what the copy owns. Attack names that found no attack on
 * reading are looked up again here on each request.
 */
#include "blessings/bless/bless_buff.h"

#include <charconv>

#include "blessings/bless/bless_instance.h"
#include "blessings/effects/active_buff_effect.h"
#include "combat/attacks/attack_library.h"
#include "combat/conditions/condition_handler.h"
#include "combat/player/player.h"

std::shared_ptr<IActiveBuffEffect> BlessBuff::EnterEffect(
    Player&, const std::shared_ptr<BlessInstance>&) const {
    return nullptr;
}

void BlessBuff::ExitEffect(Player& player, BlessInstance& instance) const {
    if (ConditionHandler* conditions = player.conditionHandler())
        conditions->RemoveEffectsByOwner(&instance);
}

namespace {

// Null for an empty name, an unloaded library or an unknown name.
const AttackData* FindAttack(const std::string& name) {
    if (name.empty()) return nullptr;
    const AttackLibrary* library = AttackLibrary::Loaded();
    return library ? library->Find(name) : nullptr;
}

}  // namespace

const AttackData* BlessBuff::Attack() const {
    return attackData ? attackData : FindAttack(attackDataName);
}

std::vector<const AttackData*> BlessBuff::AttacksByGrade() const {
    std::vector<const AttackData*> out = attacksByGrade;
    // Names may outnumber the pointers; without growing the copy, the grades past its end would be
    // lost.
    if (out.size() < attacksByGradeNames.size()) out.resize(attacksByGradeNames.size());
    for (size_t i = 0; i < out.size(); ++i)
        if (!out[i] && i < attacksByGradeNames.size()) out[i] = FindAttack(attacksByGradeNames[i]);
    return out;
}

std::string ShortFloat(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

// A grade outside the list marks nothing: grade 4 with four values gives plain text.
std::string BlessBuff::FormatGradeValues(const std::vector<float>& values, int currentGrade,
                                         std::string_view styleTag) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += " / ";
        std::string value = ShortFloat(values[i]);
        if (static_cast<int>(i) == currentGrade)
            text += "<" + std::string(styleTag) + ">" + value + "</" + std::string(styleTag) + ">";
        else
            text += value;
    }
    return text;
}
