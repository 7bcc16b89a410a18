#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "combat/conditions/condition_types.h"
#include "combat/stats/stat_type.h"
#include "core/data/bless_tag.h"
#include "engine/util/json_record.h"

namespace engine {
class ObjectTemplate;
}
class PrefabLibrary;
class RecordReader;

// One kind of condition, shared read-only. Its strength comes from valuesByGrade at the
// grade the caller passes: a modifier amount, a damage multiplier of the applier's Attack,
// or (for a Time-tagged condition) seconds between ticks.
class ConditionData {
  public:
    static constexpr float kForever = std::numeric_limits<float>::infinity();

    std::string name;  // the content id
    EffectBehaviorType behaviorType = EffectBehaviorType::ModifyStat;
    BlessTag possibleTag = BlessTag::Power;
    StatusType statusTypeToApply = StatusType::None;
    float duration = 0;  // seconds; kForever never runs out
    const engine::ObjectTemplate* vfxPrefab = nullptr;
    bool isLoopVfx = false;  // the visual effect is shown only when set
    StatType statToModify = StatType::Hp;
    ModifierType modifierType = ModifierType::Const;
    float statValue = 0;      // nothing reads it yet
    float tickFrequency = 0;  // default seconds between damage ticks
    // Above 0: a damage-over-time condition lasts this many tick intervals instead.
    int maxTicks = 0;
    ConditionDisplayType displayType = ConditionDisplayType::GradeHighlighted;
    std::string tagDisplayName;      // text key of the tag caption
    std::string highlightKeyPrefix;  // the popup's value key is "<prefix>_<grade>"
    bool displayAsPercentage = false;
    float baseValue = 0;
    std::vector<float> valuesByGrade;

    // The per-grade value, nothing for a grade outside the table.
    std::optional<float> ValueAtGrade(int grade) const;

    // Reads every field of `record` but the name and the behaviour; a bad value is reported
    // and keeps its default. "duration" is seconds or "forever".
    void ReadFields(RecordReader& reader, const engine::Json& record, const PrefabLibrary& prefabs);
};
