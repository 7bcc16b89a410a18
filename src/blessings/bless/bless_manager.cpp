#include "blessings/bless/bless_manager.h"

#include "blessings/bless/bingo_manager.h"
#include "blessings/bless/bless.h"
#include "blessings/bless/bless_instance.h"
#include "blessings/bless/player_blesses.h"
#include "combat/conditions/condition_handler.h"
#include "combat/player/player.h"
#include "core/data/data_manager.h"
#include "core/data/effect.h"
#include "core/data/item_database.h"
#include "core/data/player_effect_type.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"

namespace {

PlayerBlesses* HolderOf(Player& player) {
    return player.gameObject().GetComponent<PlayerBlesses>();
}

}  // namespace

void BlessManager::OnSingletonAwake() {
    GameServices::Current().Provide<IBlessManager>(*this, *this);
}

void BlessManager::OnSingletonDestroy() {
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IBlessManager>(*this);
}

void BlessManager::Initialize(Player& player) {
    if (PlayerBlesses* holder = HolderOf(player)) holder->InitializeAllBuffs();
}

void BlessManager::ConfirmBlessingPlacement(Player& player,
                                            const std::shared_ptr<BlessInstance>& newBless,
                                            BlessInstance* removedBless,
                                            const BlessBoard& finalBoardState) {
    PlayerBlesses* holder = HolderOf(player);
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (removedBless) {
        int removedID = removedBless->ItemID();
        bool stillShown = false;
        for (const auto& column : finalBoardState)
            for (BlessInstance* cell : column)
                if (cell && cell->ItemID() == removedID) stillShown = true;
        // Another slot of the board still shows the shared copy: it stays held.
        if (!stillShown) {
            if (holder) holder->RemoveBlessing(removedID);
            BingoManager::DropRecords(removedID);
        }
    }
    if (newBless) {
        bool onBoard = false;
        for (const auto& column : finalBoardState)
            for (BlessInstance* cell : column)
                if (cell == newBless.get()) onBoard = true;
        const Bless& asset = newBless->BaseData();
        if (onBoard) {
            int id = newBless->ItemID();
            if (holder && !holder->Find(id)) {
                holder->AddBlessingWithoutEvent(newBless);
                if (save) {
                    auto& records = save->Runtime().blessings;
                    auto found = std::find_if(records.begin(), records.end(),
                                              [id](const auto& r) { return r->itemId == id; });
                    if (found == records.end()) {
                        records.emplace_back(newBless->ToSaveData());
                        newBless->BindRecord(records.back());
                    } else {
                        newBless->BindRecord(*found);
                    }
                }
            }
            if (!asset.canAppearMultipleTimes) MarkBlessingAsGloballyAcquired(id);
        }
        if (auto* analytics = Neighbour<IAnalyticsEventManager>())
            analytics->LogShrineBlessingObtained(onBoard, asset.name, asset.itemID);
    }
    engine::Vec3 position = player.transform().position();
    if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance())
        pools->Get<Effect>(static_cast<int>(PlayerEffectType::GetBlessing), position, 0,
                           EffectCategory::Player);
    PlayBlessingAcquireSoundDelayed(position);
    if (BingoManager* bingo = BingoManager::TryGetInstance())
        bingo->UpdateBoardState(finalBoardState);
    if (save) save->SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, false);
}

bool BlessManager::IsBlessingGloballyAcquired(int blessingID) const {
    return acquiredUniqueIDs_.contains(blessingID);
}

void BlessManager::MarkBlessingAsGloballyAcquired(int blessingID) {
    acquiredUniqueIDs_.insert(blessingID);
}

void BlessManager::CleanUpRunData() {
    acquiredUniqueIDs_.clear();
    engine::Log::Info("전역 고유 축복 획득 기록이 초기화되었습니다.");
}

void BlessManager::ClearAllPlayersArtifacts() {
    GameManager* game = GameManager::TryGetInstance();
    if (!game) return;
    for (int i = 0;; ++i) {
        Player* player = game->GetCharacterByIndex(i);
        if (!player) break;
        ClearAllArtifacts(*player);
    }
}

void BlessManager::ClearAllArtifacts(Player& player) {
    if (PlayerBlesses* holder = HolderOf(player)) holder->ClearAllArtifacts(true);
}

void BlessManager::LoadFromRuntime(Player& player) {
    PlayerBlesses* holder = HolderOf(player);
    if (holder) {
        // The copies about to be replaced may still own conditions on a player object that
        // outlived a respawn; the rebuild that follows removes only those of the new copies.
        if (ConditionHandler* conditions = player.conditionHandler())
            for (const PlayerBlesses::Held& held : holder->MyArtifacts())
                conditions->RemoveEffectsByOwner(held.instance.get());
        holder->SetMyArtifacts({});
    }
    acquiredUniqueIDs_.clear();
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!save || save->Runtime().blessings.empty()) return;
    DataManager* data = DataManager::TryGetInstance();
    if (!data || !data->ItemDB) return;
    std::vector<PlayerBlesses::Held> held;
    for (const auto& record : save->Runtime().blessings) {
        auto bless =
            std::dynamic_pointer_cast<const Bless>(data->ItemDB->GetSharedItemByID(record->itemId));
        if (!bless) continue;
        auto instance = std::make_shared<BlessInstance>(bless, 1);
        instance->RestoreSavedState(
            record->baseGrade,
            std::set<BlessTag>(record->activeTags.begin(), record->activeTags.end()),
            record->customStateValue);
        // Every later change of the copy goes into its record at once.
        instance->BindRecord(record);
        std::erase_if(held, [&](const auto& h) { return h.itemID == record->itemId; });
        held.push_back({record->itemId, std::move(instance)});
        if (!bless->canAppearMultipleTimes) acquiredUniqueIDs_.insert(record->itemId);
    }
    if (holder) holder->SetMyArtifacts(std::move(held));
}

void BlessManager::PlayBlessingAcquireSoundDelayed(engine::Vec3 position) {
    StartRoutine(DelayedSound(position));
}

engine::Routine BlessManager::DelayedSound(engine::Vec3 position) {
    co_await engine::WaitForSeconds(0.3f);
    PlayBlessingAcquireSound(position);
}

void BlessManager::PlayBlessingAcquireSound(engine::Vec3 position) {
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayBlessingAcquireSound(position);
}
