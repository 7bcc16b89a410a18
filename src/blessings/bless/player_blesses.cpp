#include "blessings/bless/player_blesses.h"

#include "core/services/game_services.h"

#include <algorithm>

#include "blessings/bless/bless.h"
#include "blessings/bless/bless_buff.h"
#include "blessings/bless/bless_instance.h"
#include "blessings/effects/active_buff_effect.h"
#include "combat/conditions/condition_handler.h"
#include "combat/player/player.h"
#include "combat/stats/attribute_system.h"
#include "core/data/data_manager.h"
#include "core/data/item_database.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/util/log.h"

void PlayerBlesses::Awake() {
    player_ = gameObject().GetComponent<Player>();
}

Player* PlayerBlesses::ThePlayer() {
    if (!player_) player_ = gameObject().GetComponent<Player>();
    return player_;
}

BlessInstance* PlayerBlesses::Find(int itemID) const {
    return FindShared(itemID).get();
}

std::shared_ptr<BlessInstance> PlayerBlesses::FindShared(int itemID) const {
    for (const Held& held : artifacts_)
        if (held.itemID == itemID) return held.instance;
    return nullptr;
}

void PlayerBlesses::Update() {
    retired_.clear();
    float deltaTime = engine::Time::deltaTime();
    for (IUpdatableBuff* effect : updatables_)
        effect->Update(deltaTime);
}

void PlayerBlesses::AddBlessingWithoutEvent(std::shared_ptr<BlessInstance> instance) {
    if (!instance) {
        engine::Log::Error("추가하려는 축복 인스턴스가 null입니다.");
        return;
    }
    int id = instance->ItemID();
    if (Find(id)) {
        engine::Log::Warning("[PlayerBlesses] ID:", id,
                             " 축복을 추가하려고 했지만 이미 소지 중입니다.");
        return;
    }
    artifacts_.push_back({id, std::move(instance)});
}

void PlayerBlesses::RemoveBlessing(int artifactID) {
    auto it = std::find_if(artifacts_.begin(), artifacts_.end(),
                           [artifactID](const Held& held) { return held.itemID == artifactID; });
    if (it == artifacts_.end()) return;
    std::shared_ptr<BlessInstance> removed = it->instance;
    artifacts_.erase(it);
    if (Player* p = ThePlayer())
        if (ConditionHandler* conditions = p->conditionHandler())
            conditions->RemoveEffectsByOwner(removed.get());
    engine::Log::Info("축복 ID ", artifactID, "가 목록에서 제거되었습니다.");
}

void PlayerBlesses::InitializeAllBuffs() {
    Player* p = ThePlayer();
    if (!p) return;
    for (const Held& held : artifacts_) {
        const BlessBuff* buff = held.instance->BaseData().buffEffect.get();
        if (!buff) continue;
        std::shared_ptr<IActiveBuffEffect> effect = buff->EnterEffect(*p, held.instance);
        if (!effect) continue;
        if (auto* updatable = dynamic_cast<IUpdatableBuff*>(effect.get()))
            updatables_.push_back(updatable);
        activeEffects_.push_back(std::move(effect));
    }
}

void PlayerBlesses::ClearAllArtifacts(bool clearDictionary) {
    // Cleaned up in order, then kept alive a frame: the running dispatch may hold them.
    std::vector<std::shared_ptr<IActiveBuffEffect>> effects = std::move(activeEffects_);
    activeEffects_.clear();
    updatables_.clear();
    for (const auto& effect : effects)
        effect->CleanUp();
    retired_.insert(retired_.end(), effects.begin(), effects.end());
    if (Player* p = ThePlayer())
        if (ConditionHandler* conditions = p->conditionHandler())
            for (const Held& held : artifacts_)
                conditions->RemoveEffectsByOwner(held.instance.get());
    if (clearDictionary) artifacts_.clear();
}

void PlayerBlesses::ReapplyAllBuffs() {
    ClearAllArtifacts(false);
    InitializeAllBuffs();
    if (Player* p = ThePlayer())
        if (AttributeSystem* stats = p->attributeSystem()) stats->ForceRecalculate();
    engine::Log::Info("모든 축복 버프가 재적용되었습니다.");
}

void PlayerBlesses::AddBless(int artifactID) {
    DataManager* data = DataManager::TryGetInstance();
    Item* item = data && data->ItemDB ? data->ItemDB->GetItemByID(artifactID) : nullptr;
    auto* bless = dynamic_cast<Bless*>(item);
    if (!bless) return;
    auto instance = std::make_shared<BlessInstance>(
        std::static_pointer_cast<const Bless>(data->ItemDB->GetSharedItemByID(artifactID)), 1);
    Player* player = ThePlayer();
    auto* placement = Neighbour<IBlessPlacement>();
    if (!player || !placement || !placement->OpenBlessingPlacement(*player, instance, nullptr))
        engine::Log::Warning("[PlayerBlesses] ", bless->name, ": no placement popup to place it");
}

std::vector<BlessSaveData> PlayerBlesses::HeldBlessingsForSave() const {
    std::vector<BlessSaveData> records;
    records.reserve(artifacts_.size());
    for (const Held& held : artifacts_)
        records.push_back(held.instance->ToSaveData());
    return records;
}
