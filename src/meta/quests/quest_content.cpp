/*
 * Turns the quest JSON into a quest catalog and an achievement catalog, reporting problems as it
 * goes. LoadQuestContent fetches the document and hands it to ReadQuestContent, which gives each
 * array entry its own RecordReader and passes it to ReadQuest or ReadAchievement; both use
 * ReadReward for the nested reward. An entry joins its catalog only if its reader has not failed
 * and its id is new to that list. Links between quests are checked last, once the ids are known.
 */
#include "meta/quests/quest_content.h"

#include <set>

#include "core/data/content_document.h"
#include "core/data/item_enums.h"
#include "core/data/record_reader.h"
#include "engine/util/text.h"

namespace QuestSystem {

namespace {

// The nested reader borrows the owner's source and report and extends its field path, so a problem
// inside the reward is reported at its place in the owning quest or tier. Without a reward object
// the caller's defaults stay: 1 Gold.
void ReadReward(RecordReader& owner, QuestRewardData& reward) {
    const engine::Json* object = owner.Object("reward", RecordReader::Required);
    if (!object) return;
    RecordReader record(*object, owner.source(), owner.FieldPath("reward"), owner.report(), "");
    if (!record.IsObject()) return;
    record.ReadEnum("rewardType", reward.rewardType, RecordReader::Required);
    record.ReadInRange("amount", reward.amount, 1, INT32_MAX);
    record.Read("param", reward.param);
    // Only Item gives param a meaning, so other reward types may carry any text there.
    if (reward.rewardType == RewardType::Item && !ParseEnum<ItemIDType>(reward.param))
        record.FieldError("param", "unknown ItemIDType " + engine::Quoted(reward.param));
    // Has to follow the last read of the record, since a field not yet read would count as unread.
    record.WarnUnreadFields();
}

std::shared_ptr<QuestData> ReadQuest(RecordReader& record) {
    auto quest = std::make_shared<QuestData>();
    record.Read("questId", quest->questId, RecordReader::Required);
    // The failed() test keeps a missing id from being reported a second time as empty.
    if (quest->questId.empty() && !record.failed()) record.FieldError("questId", "empty");
    record.Read("titleKey", quest->titleKey);
    record.Read("descriptionKey", quest->descriptionKey);
    record.Read("icon", quest->icon);
    record.ReadEnum("type", quest->type, RecordReader::Required);
    record.ReadInRange("targetValue", quest->targetValue, 1, INT32_MAX);
    record.Read("order", quest->order);
    record.Read("nextQuestId", quest->nextQuestId);
    record.Read("storyDialogKey", quest->storyDialogKey);
    record.Read("storyImage", quest->storyImage);
    record.Read("showStoryOnComplete", quest->showStoryOnComplete);
    ReadReward(record, quest->reward);
    record.WarnUnreadFields();
    return quest;
}

std::shared_ptr<AchievementData> ReadAchievement(RecordReader& record) {
    auto achievement = std::make_shared<AchievementData>();
    record.Read("achievementId", achievement->achievementId, RecordReader::Required);
    if (achievement->achievementId.empty() && !record.failed())
        record.FieldError("achievementId", "empty");
    record.Read("titleKey", achievement->titleKey);
    record.Read("descriptionKey", achievement->descriptionKey);
    record.Read("icon", achievement->icon);
    record.ReadEnum("type", achievement->type, RecordReader::Required);
    if (const engine::Json* tiers = record.Array("tiers", RecordReader::Required)) {
        // Targets start at 1, so starting from 0 lets the first tier pass with any valid target.
        int lastTarget = 0;
        for (size_t i = 0; i < tiers->size(); ++i) {
            RecordReader tierRecord((*tiers)[i], record.source(),
                                    engine::IndexContentPath(record.FieldPath("tiers"), i),
                                    record.report(), "");
            // The index still advances past a skipped entry, so tier orders can have gaps: with
            // the second of three entries skipped, the others get orders 1 and 3.
            if (!tierRecord.IsObject()) continue;
            auto tier = std::make_shared<AchievementTier>();
            // Tiers are numbered by their place, as the editor renumbers them.
            tier->tierOrder = static_cast<int>(i) + 1;
            tierRecord.ReadInRange("targetValue", tier->targetValue, 1, INT32_MAX,
                                   RecordReader::Required);
            // Targets must rise strictly, because RowState takes the first tier above the
            // completed one as the next goal. Each tier is compared with the one just before it,
            // not with the highest so far: for 10, 50, 30, 40 only 30 is reported, since 40 is
            // then measured against 30.
            if (tier->targetValue <= lastTarget)
                tierRecord.FieldError("targetValue", "is " + std::to_string(tier->targetValue) +
                                                         ", expected more than the tier before (" +
                                                         std::to_string(lastTarget) + ")");
            lastTarget = tier->targetValue;
            tierRecord.Read("titleKey", tier->displayInfo.titleKey);
            tierRecord.Read("descriptionKey", tier->displayInfo.descriptionKey);
            ReadReward(tierRecord, tier->reward);
            tierRecord.WarnUnreadFields();
            achievement->tiers.push_back(std::move(tier));
        }
    }
    record.WarnUnreadFields();
    return achievement;
}

}  // namespace

// If the top level is not an object, both catalog pointers stay null. Otherwise both catalogs
// exist, even when their lists are missing or empty.
QuestContent ReadQuestContent(const engine::Json& document, const std::string& source,
                              DataLoadReport& report) {
    QuestContent content;
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return content;
    content.questCatalog = std::make_shared<QuestCatalog>();
    content.achievementCatalog = std::make_shared<AchievementCatalog>();
    std::set<std::string> ids;
    // Pairs of a quest's index in the JSON list and the id it names as next. The catalog index
    // would not do, because left-out records shift the two apart.
    std::vector<std::pair<size_t, std::string>> nextIds;
    if (const engine::Json* list = top.Array("quests", RecordReader::Required)) {
        for (size_t i = 0; i < list->size(); ++i) {
            RecordReader record((*list)[i], source, engine::IndexContentPath("quests", i), report,
                                "questId");
            if (!record.IsObject()) continue;
            std::shared_ptr<QuestData> quest = ReadQuest(record);
            // A failed record never enters ids, so a quest that names it as next is reported
            // below.
            if (record.failed()) continue;
            // The first record with an id wins; later ones are reported and dropped.
            if (!ids.insert(quest->questId).second) {
                record.FieldError("questId", "repeated quest id " + engine::Quoted(quest->questId));
                continue;
            }
            if (!quest->nextQuestId.empty()) nextIds.emplace_back(i, quest->nextQuestId);
            content.questCatalog->quests.push_back(std::move(quest));
        }
        // Runs after the whole list is read because a quest may name one that stands later in the
        // file. The quest is already in the catalog and stays there; its broken link is only
        // reported.
        for (const auto& [index, next] : nextIds)
            if (!ids.count(next)) {
                RecordReader record((*list)[index], source,
                                    engine::IndexContentPath("quests", index), report, "questId");
                record.FieldError("nextQuestId",
                                  "no quest " + engine::Quoted(next) + " in the file");
            }
    }
    // Quests and achievements have separate id spaces, so one of each may share an id.
    ids.clear();
    if (const engine::Json* list = top.Array("achievements", RecordReader::Required)) {
        for (size_t i = 0; i < list->size(); ++i) {
            RecordReader record((*list)[i], source, engine::IndexContentPath("achievements", i),
                                report, "achievementId");
            if (!record.IsObject()) continue;
            std::shared_ptr<AchievementData> achievement = ReadAchievement(record);
            if (record.failed()) continue;
            if (!ids.insert(achievement->achievementId).second) {
                record.FieldError("achievementId", "repeated achievement id " +
                                                       engine::Quoted(achievement->achievementId));
                continue;
            }
            content.achievementCatalog->achievements.push_back(std::move(achievement));
        }
    }
    top.WarnUnreadFields();
    return content;
}

QuestContent LoadQuestContent(const std::filesystem::path& contentRoot, const std::string& source,
                              DataLoadReport& report) {
    std::optional<engine::Json> document = ReadContentDocument(contentRoot, source, report);
    // Both catalog pointers are null in this result, so callers have to test them before use.
    if (!document) return {};
    return ReadQuestContent(*document, source, report);
}

}  // namespace QuestSystem
