#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "blessings/bless/bingo_manager.h"
#include "blessings/bless/bless.h"
#include "blessings/bless/bless_buff.h"
#include "blessings/bless/bless_buff_kinds.h"
#include "blessings/bless/bless_instance.h"
#include "blessings/bless/bless_manager.h"
#include "blessings/bless/player_blesses.h"
#include "blessings/effects/active_buff_effect.h"
#include "combat/conditions/condition_data.h"
#include "combat/stats/attribute_system.h"
#include "core/data/data_manager.h"
#include "core/data/item_database.h"
#include "core/save/save_load_data_manager.h"
#include "tests/combat/player/player_fixture.h"

namespace bless_testing {

// A value condition of a tag, as the buffs carry them.
inline std::shared_ptr<ConditionData> Values(BlessTag tag, std::vector<float> values,
                                             StatType stat = StatType::Attack,
                                             ModifierType type = ModifierType::Const) {
    auto condition = std::make_shared<ConditionData>();
    condition->possibleTag = tag;
    condition->behaviorType = EffectBehaviorType::ModifyStat;
    condition->statToModify = stat;
    condition->modifierType = type;
    condition->duration = ConditionData::kForever;
    condition->valuesByGrade = std::move(values);
    return condition;
}

// A blessing asset with a buff of the named kind and the given conditions.
inline std::shared_ptr<Bless> MakeBless(int id, std::string_view kind,
                                        std::vector<std::shared_ptr<ConditionData>> conditions,
                                        float oblivionChance = 0) {
    auto bless = std::make_shared<Bless>();
    bless->itemID = id;
    bless->name = "Bless" + std::to_string(id);
    bless->itemIcon = "Icon" + std::to_string(id);
    bless->oblivionChancePercentage = oblivionChance;
    const BlessBuffKind* found = FindBlessBuffKind(kind);
    std::shared_ptr<BlessBuff> buff = found ? found->make() : std::make_shared<BlessBuff>();
    buff->kind = std::string(kind);
    for (auto& condition : conditions)
        buff->possibleConditions.push_back(std::move(condition));
    bless->buffEffect = std::move(buff);
    return bless;
}

// A player with its blessing holder, an opened save in a run, the board and the blessing
// manager, and an item database the restores look blessings up in.
class BlessTest : public player_testing::PlayerTest {
  protected:
    // `realAttacks`: the player gets the real attack system, so effects hear its hit events.
    explicit BlessTest(bool realAttacks = false) {
        realAttackSystem = realAttacks;
        save.InitializeFromLocal();
        save.Meta()->runInProgress = true;
        data.ItemDB = std::make_shared<ItemDatabase>();
        data.ItemDB->categorizedItems.push_back(std::make_shared<ItemCategoryGroup>());
        SpawnPlayer();
        holder = &player->gameObject().AddComponent<PlayerBlesses>();
        bingo.Initialize(*player);
    }

    // Registers the asset with the item database.
    std::shared_ptr<Bless> Register(std::shared_ptr<Bless> bless) {
        data.ItemDB->categorizedItems[0]->items.push_back(bless);
        data.ItemDB->Initialize();
        return bless;
    }

    // A copy holding exactly `tag`, with `custom` as its counter.
    static std::shared_ptr<BlessInstance> Copy(const std::shared_ptr<Bless>& asset, BlessTag tag,
                                               float custom = 0) {
        auto instance = std::make_shared<BlessInstance>(asset, 1);
        instance->RestoreSavedState(0, {tag}, custom);
        return instance;
    }

    // Confirms each copy onto its slot, as placements would.
    void Confirm(const std::shared_ptr<BlessInstance>& instance, int slot) {
        BlessBoard board = bingo.GetCurrentBoardState();
        board[slot % 4][slot / 4] = instance.get();
        blesses.ConfirmBlessingPlacement(*player, instance, nullptr, board);
    }

    float Attack() { return player->attributeSystem()->GetCalculateStat(StatType::Attack); }
    // The modifiers on a stat, as (value, type) pairs in order.
    std::vector<std::pair<float, ModifierType>> ModifiersOn(StatType stat) {
        std::vector<std::pair<float, ModifierType>> out;
        for (const auto& m : player->attributeSystem()->Modifiers(stat))
            out.emplace_back(m->Value, m->Type);
        return out;
    }

    SaveLoadDataManager& save =
        runtime.CreateGameObject("save").AddComponent<SaveLoadDataManager>();
    DataManager& data = runtime.CreateGameObject("data").AddComponent<DataManager>();
    BingoManager& bingo = runtime.CreateGameObject("BingoManager").AddComponent<BingoManager>();
    BlessManager& blesses = runtime.CreateGameObject("BlessManager").AddComponent<BlessManager>();
    PlayerBlesses* holder = nullptr;
};

}  // namespace bless_testing
