#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/bless_tag.h"

class AttackData;
class BlessInstance;
class ConditionData;
class IActiveBuffEffect;
class Player;
class PrefabLibrary;
class RecordReader;

using ConditionList = std::vector<std::shared_ptr<const ConditionData>>;

// A blessing's behaviour in data form, shared read-only by every copy: one condition per tag
// the blessing can roll, each with its values by grade. Each kind decides what entering the
// effect does: stat-only kinds place their conditions on the player, the others create a live
// effect object.
class BlessBuff {
  public:
    virtual ~BlessBuff() = default;

    // The kind's name in the content ("HolyWaterBuff").
    std::string kind;
    ConditionList possibleConditions;
    // The attack the kind's effect launches or registers, and the attacks it picks by grade
    // (index = grade; an entry may be empty), for the kinds that have them. Content names
    // them; a name is looked up when the record is read, or, read before the attacks were
    // loaded, when the effect is entered.
    const AttackData* attackData = nullptr;
    std::string attackDataName;
    std::vector<const AttackData*> attacksByGrade;
    std::vector<std::string> attacksByGradeNames;

    // The attack, looked up by name when it was not resolved on reading; null when none.
    const AttackData* Attack() const;
    // One entry per grade; empty entries stay null.
    std::vector<const AttackData*> AttacksByGrade() const;

    // Reads the kind's own keys of its buff record (an attack, a condition); the base has
    // none. Problems are reported under the record.
    virtual void ReadFields(RecordReader& record, const PrefabLibrary& prefabs) {
        (void)record;
        (void)prefabs;
    }

    virtual void Initialized(Player&, BlessInstance&) const {}
    // What the blessing does for `player` at the copy's current grades; null for stat-only
    // kinds (their conditions belong to the instance).
    virtual std::shared_ptr<IActiveBuffEffect> EnterEffect(
        Player& player, const std::shared_ptr<BlessInstance>& instance) const;
    // Removes what a stat-only entry added.
    virtual void ExitEffect(Player& player, BlessInstance& instance) const;
    virtual void ExecuteEffect(Player&, BlessInstance&) const {}

    // "0.5 / 1.25 / <b>4</b>": the values in shortest float form, the one at `currentGrade`
    // wrapped in the style tag; empty for no values.
    static std::string FormatGradeValues(const std::vector<float>& values, int currentGrade,
                                         std::string_view styleTag);
};

// Shortest decimal form of a float that reads back as the same float (2.5, 10, 0.1).
std::string ShortFloat(float value);
