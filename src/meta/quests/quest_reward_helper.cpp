/*
 * Pays out one quest reward by its type. Gold, keys, pickaxes and items go through the item
 * manager, karma through the karma manager, and ReadItemId turns an Item reward's param into a
 * defined item id first.
 */
#include "meta/quests/quest_reward_helper.h"

#include <charconv>
#include <optional>

#include "core/data/item_enums.h"
#include "core/services/game_services.h"
#include "engine/util/log.h"
#include "meta/karma/karma_manager.h"

namespace QuestSystem {

namespace {

std::optional<ItemIDType> ReadItemId(const std::string& text) {
    // A name is tried first, then a decimal number.
    if (auto named = ParseEnum<ItemIDType>(text)) return named;
    int number = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, number);
    // The number must fill the whole text: "12x" stops at the x and is refused, as is an empty
    // text.
    if (error != std::errc() || at != end) return std::nullopt;
    // Matching against the listed entries keeps an undefined number from being cast to an
    // ItemIDType.
    for (const auto& [value, name] : EnumNames<ItemIDType>::entries)
        if (static_cast<int>(value) == number) return value;
    return std::nullopt;
}

}  // namespace

void QuestRewardHelper::GrantReward(const QuestRewardData* reward) {
    if (!reward) return;
    IItemManager* items = Neighbour<IItemManager>();
    switch (reward->rewardType) {
        case RewardType::Gold:
            if (items) items->AddGold(reward->amount);
            return;
        case RewardType::Key:
            if (items) items->AddKeys(reward->amount);
            return;
        case RewardType::Pickaxe:
            if (items) items->AddPickaxes(reward->amount);
            return;
        case RewardType::Karma:
            if (KarmaManager* karma = KarmaManager::TryGetInstance())
                karma->AddKarmaPoints(reward->amount, true, true);
            return;
        case RewardType::Item:
            if (!items || reward->param.empty()) return;
            if (std::optional<ItemIDType> id = ReadItemId(reward->param))
                items->AddItem(static_cast<int>(*id), reward->amount);
            else
                engine::Log::Warning("[QuestRewardHelper] 알 수 없는 아이템 ID: ", reward->param);
            return;
    }
    // Each case returns, so only a value outside the named reward types gets here.
    engine::Log::Warning("[QuestRewardHelper] 알 수 없는 보상 타입: ",
                         static_cast<int>(reward->rewardType));
}

}  // namespace QuestSystem
