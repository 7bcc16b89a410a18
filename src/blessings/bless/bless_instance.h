#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "combat/conditions/condition_owner.h"
#include "core/data/bless_tag.h"
#include "core/save/player_save.h"
#include "core/save/shared_record.h"
#include "engine/util/delegate.h"

class Bless;
class Player;

// One acquired copy of a blessing: the asset with what was rolled and earned for this copy
// (its tags, base grade, bonus grades from completed board lines) and the one float its live
// effect keeps across rebuilds and saves. Shared by reference (holder, boards, effects);
// never copied. It owns the conditions and stat modifiers its buff places on the player.
class BlessInstance : public IConditionOwner {
  public:
    // After every accepted bonus-grade increase.
    engine::Delegate<void()> OnGradeUpgraded;
    // The holder; set only by effects that need it.
    Player* player = nullptr;

    // Rolls `tagsToActivate` tags. `baseData` must not be null.
    BlessInstance(std::shared_ptr<const Bless> baseData, int tagsToActivate);
    BlessInstance(const BlessInstance&) = delete;
    BlessInstance& operator=(const BlessInstance&) = delete;

    const Bless& BaseData() const { return *baseData_; }
    const std::shared_ptr<const Bless>& SharedBaseData() const { return baseData_; }
    int ItemID() const;
    const std::set<BlessTag>& ActiveTags() const { return activeTags_; }
    void SetActiveTags(std::set<BlessTag> tags);
    int BaseGrade() const { return baseGrade_; }
    void SetBaseGrade(int grade);
    float customStateValue() const { return customStateValue_; }
    void SetCustomStateValue(float value);
    const std::map<BlessTag, int>& bonusGrades() const { return bonusGrades_; }

    // BaseGrade plus the tag's bonus when the tag is held; BaseGrade alone otherwise.
    int GetGradeForTag(BlessTag tag) const;
    // An Oblivion roll first (only when the asset's chance is above 0), else `count` draws
    // from the buff's condition tags, duplicates weighing more.
    void SetActiveTagsRandomly(int count);
    // Refused with a warning for a tag not held; else raises the bonus and OnGradeUpgraded.
    void AddBonusGradeForTag(BlessTag tag, int amount);
    void ResetAllBonusGrades();
    void RestoreSavedState(int grade, std::set<BlessTag> tags, float customValue);

    // The run mirror's record of this blessing. Once bound, every change of the tags, the
    // base grade or the counter is written into it, so a respawn (which refills the holder
    // from the mirror) and a commit without a player keep what the copy earned.
    void BindRecord(SharedRecord<BlessSaveData> record);
    const std::optional<SharedRecord<BlessSaveData>>& record() const { return record_; }
    BlessSaveData ToSaveData() const;

    bool KeepsStatModifiersAfterExpiry() const override { return true; }
    std::optional<float> TickFrequencyFor(const ConditionData& condition) const override;

  private:
    void WriteRecord();

    std::shared_ptr<const Bless> baseData_;
    std::set<BlessTag> activeTags_;
    int baseGrade_ = 0;
    std::map<BlessTag, int> bonusGrades_;
    float customStateValue_ = 0;
    std::optional<SharedRecord<BlessSaveData>> record_;
};
