/*
 * Holds what one copy of a blessing has rolled and earned. Changes to the tags, base grade or
 * counter end in WriteRecord, which rewrites the whole bound record and does nothing before
 * BindRecord. Bonus grades stay outside the record: they are added on top of the base grade when a
 * grade is asked for.
 */
#include "blessings/bless/bless_instance.h"

#include "blessings/bless/bless.h"
#include "blessings/bless/bless_buff.h"
#include "combat/conditions/condition_data.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

// The counter is read through baseData_, not the moved-from parameter; this relies on baseData_
// being declared before customStateValue_.
BlessInstance::BlessInstance(std::shared_ptr<const Bless> baseData, int tagsToActivate)
    : baseData_(std::move(baseData)), customStateValue_(baseData_->defaultCustomStateValue) {
    SetActiveTagsRandomly(tagsToActivate);
}

int BlessInstance::ItemID() const {
    return baseData_->itemID;
}

void BlessInstance::SetActiveTags(std::set<BlessTag> tags) {
    activeTags_ = std::move(tags);
    WriteRecord();
}

void BlessInstance::SetBaseGrade(int grade) {
    baseGrade_ = grade;
    WriteRecord();
}

void BlessInstance::SetCustomStateValue(float value) {
    customStateValue_ = value;
    WriteRecord();
}

// With base grade 1 and a Power bonus of 2, Power gives 3 and a tag not held gives 1.
int BlessInstance::GetGradeForTag(BlessTag tag) const {
    if (!activeTags_.contains(tag)) return baseGrade_;
    auto bonus = bonusGrades_.find(tag);
    return baseGrade_ + (bonus == bonusGrades_.end() ? 0 : bonus->second);
}

// Adds to the tags already held; nothing is cleared first. An Oblivion hit ends the roll, whatever
// `count` says.
void BlessInstance::SetActiveTagsRandomly(int count) {
    const std::string& name = baseData_->name;
    if (baseData_->oblivionChancePercentage > 0 &&
        engine::Random::Value() < baseData_->oblivionChancePercentage / 100.0f) {
        activeTags_.insert(BlessTag::Oblivion);
        engine::Log::Info("[", name, "] '", EnumName(BlessTag::Oblivion),
                          "' (와일드카드) 태그가 결정되었습니다.");
        WriteRecord();
        return;
    }
    std::vector<BlessTag> candidates;
    // Each condition puts its tag in the pool once. From Power, Power, Time, two draws can both
    // take Power, and the set then keeps a single tag.
    if (baseData_->buffEffect)
        for (const auto& condition : baseData_->buffEffect->possibleConditions)
            if (condition) candidates.push_back(condition->possibleTag);
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
        BlessTag tag = candidates[static_cast<size_t>(index)];
        activeTags_.insert(tag);
        candidates.erase(candidates.begin() + index);
        engine::Log::Info("[", name, "] '", EnumName(tag), "' 태그가 추가되었습니다.");
    }
    WriteRecord();
}

void BlessInstance::AddBonusGradeForTag(BlessTag tag, int amount) {
    if (!activeTags_.contains(tag)) {
        engine::Log::Warning(baseData_->name, "에 활성화되지 않은 태그(", EnumName(tag),
                             ")의 보너스 등급을 올리려고 시도했습니다.");
        return;
    }
    // A first bonus starts from 0. It is stored before the event fires, so listeners read the new
    // grade.
    bonusGrades_[tag] += amount;
    engine::Log::Info(baseData_->name, "의 '", EnumName(tag), "' 태그 등급이 ", GetGradeForTag(tag),
                      "(으)로 상승! (보너스 +", amount, ")");
    if (!OnGradeUpgraded.empty()) OnGradeUpgraded.Invoke();
}

// Does not raise OnGradeUpgraded.
void BlessInstance::ResetAllBonusGrades() {
    bonusGrades_.clear();
    engine::Log::Info(baseData_->name, "의 모든 보너스 등급이 초기화되었습니다.");
}

void BlessInstance::RestoreSavedState(int grade, std::set<BlessTag> tags, float customValue) {
    activeTags_ = std::move(tags);
    baseGrade_ = grade;
    customStateValue_ = customValue;
    WriteRecord();
}

// Binding overwrites the record at once with the copy's present state, so saved values must be
// restored into the copy before this call or they are lost.
void BlessInstance::BindRecord(SharedRecord<BlessSaveData> record) {
    record_ = std::move(record);
    WriteRecord();
}

BlessSaveData BlessInstance::ToSaveData() const {
    BlessSaveData data;
    data.itemId = ItemID();
    data.baseGrade = baseGrade_;
    data.activeTags.assign(activeTags_.begin(), activeTags_.end());
    data.customStateValue = customStateValue_;
    return data;
}

void BlessInstance::WriteRecord() {
    if (record_) **record_ = ToSaveData();
}

// The argument is ignored: the first Time condition of the buff decides, by its value at the Time
// grade, or by its own tickFrequency when that grade has no value. Without a Time condition there
// is no override.
std::optional<float> BlessInstance::TickFrequencyFor(const ConditionData&) const {
    if (!baseData_->buffEffect) return std::nullopt;
    for (const auto& condition : baseData_->buffEffect->possibleConditions) {
        if (!condition || condition->possibleTag != BlessTag::Time) continue;
        return condition->ValueAtGrade(GetGradeForTag(BlessTag::Time))
            .value_or(condition->tickFrequency);
    }
    return std::nullopt;
}
