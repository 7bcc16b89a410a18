/*
 * Shared vocabulary of the quest and achievement code: what is counted, what is paid, and the text
 * form of both enums. A QuestType ties an achievement to its progress, since totals are looked up
 * by type, and a QuestRewardData travels from the content reader to the reward helper. The
 * EnumNames specialisations at the end pair the enum values with their spelled names.
 */
#pragma once

#include <string>

#include "core/data/enum_names.h"

namespace QuestSystem {

// The kinds of progress that quests and achievements count.
enum class QuestType : int {
    KillEnemy = 0,
    CriticalHit = 1,
    UseSkill = 2,
    ClearStage = 3,
    ClearChapter = 4,
    ClearRoom = 5,
    CollectGold = 6,
    CollectKey = 7,
    CollectPickaxe = 8,
    ObtainBlessing = 9,
    CompleteBingoLine = 10,
    CleanseCursedSlot = 11,
    EarnKarma = 12,
    ReachKarmaGrade = 13,
    PurchasePermanent = 14,
    PlayTime = 15,
    CompleteRun = 16,
    ChapterLoop = 17,
    SurviveStage = 18,
    SurviveChapter = 19,
};
// Has to match the enum: values run from 0 to 19 without gaps, which makes 20. A new kind needs a
// new count and an entry in the name table below.
inline constexpr int kQuestTypeCount = 20;

// A new kind also needs a case in QuestRewardHelper::GrantReward, which otherwise logs it as
// unknown and grants nothing.
enum class RewardType : int { Gold = 0, Key = 1, Pickaxe = 2, Karma = 3, Item = 4 };

// The defaults describe a reward of 1 Gold. GrantReward reads param only for Item; the other types
// use amount alone.
struct QuestRewardData {
    RewardType rewardType = RewardType::Gold;
    int amount = 1;
    std::string param;  // Item: the name of an ItemIDType value
};

}  // namespace QuestSystem

// Stands outside QuestSystem because a template has to be specialised in a namespace that encloses
// its own.
template <>
struct EnumNames<QuestSystem::QuestType> {
    using T = QuestSystem::QuestType;
    static constexpr std::string_view typeName = "QuestType";
    // The array's size is deduced from the list, and this needs every element to have one type;
    // hence the explicit string_view around each name.
    static constexpr std::array entries = {
        std::pair{T::KillEnemy, std::string_view("KillEnemy")},
        std::pair{T::CriticalHit, std::string_view("CriticalHit")},
        std::pair{T::UseSkill, std::string_view("UseSkill")},
        std::pair{T::ClearStage, std::string_view("ClearStage")},
        std::pair{T::ClearChapter, std::string_view("ClearChapter")},
        std::pair{T::ClearRoom, std::string_view("ClearRoom")},
        std::pair{T::CollectGold, std::string_view("CollectGold")},
        std::pair{T::CollectKey, std::string_view("CollectKey")},
        std::pair{T::CollectPickaxe, std::string_view("CollectPickaxe")},
        std::pair{T::ObtainBlessing, std::string_view("ObtainBlessing")},
        std::pair{T::CompleteBingoLine, std::string_view("CompleteBingoLine")},
        std::pair{T::CleanseCursedSlot, std::string_view("CleanseCursedSlot")},
        std::pair{T::EarnKarma, std::string_view("EarnKarma")},
        std::pair{T::ReachKarmaGrade, std::string_view("ReachKarmaGrade")},
        std::pair{T::PurchasePermanent, std::string_view("PurchasePermanent")},
        std::pair{T::PlayTime, std::string_view("PlayTime")},
        std::pair{T::CompleteRun, std::string_view("CompleteRun")},
        std::pair{T::ChapterLoop, std::string_view("ChapterLoop")},
        std::pair{T::SurviveStage, std::string_view("SurviveStage")},
        std::pair{T::SurviveChapter, std::string_view("SurviveChapter")},
    };
};

template <>
struct EnumNames<QuestSystem::RewardType> {
    using T = QuestSystem::RewardType;
    static constexpr std::string_view typeName = "RewardType";
    // These texts are the reward names to keep in step with RewardType when a value is added or
    // renamed.
    static constexpr std::array entries = {
        std::pair{T::Gold, std::string_view("Gold")},
        std::pair{T::Key, std::string_view("Key")},
        std::pair{T::Pickaxe, std::string_view("Pickaxe")},
        std::pair{T::Karma, std::string_view("Karma")},
        std::pair{T::Item, std::string_view("Item")},
    };
};
