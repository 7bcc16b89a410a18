/*
 * Effects that answer something happening to the player: a shield gain, a fatal hit, a kill, a
 * normal hit, a cleansed curse or a room entry. A constructor subscribes its handler, and where
 * the effect depends on graded values it caches them through RecalculateStats, which runs again on
 * a grade upgrade. The handler then checks its roll, charge or counter before acting. Progress
 * that must outlast the effect object, such as the charm's charge and the fangs' kill count, is
 * written back to the copy, from which the next effect built for it starts.
 */
#include "blessings/effects/reaction_effects.h"

#include <cmath>
#include <vector>

#include "blessings/bless/bingo_manager.h"
#include "blessings/items/star_dust_item.h"
#include "combat/attacks/attack_system.h"
#include "combat/conditions/condition_handler.h"
#include "combat/enemy/enemy.h"
#include "combat/health/health_system.h"
#include "combat/stats/attribute_system.h"
#include "core/data/data_manager.h"
#include "core/data/item_database.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/grid/grid_tile.h"
#include "world/items/item_entity.h"
#include "world/room/room_controller.h"

namespace {

// The chance is a fraction: 0.25 passes on a draw of 0.2 and fails on a draw of 0.25. The strict
// comparison keeps a chance of 0 from passing on a draw of 0.
bool Roll(float chance) {
    return engine::Random::Value() < chance;
}

// Null when the player's attack system is absent or of another type; the constructors then skip
// the subscription and the effect stays idle.
AttackSystem* AttacksOf(Player& player) {
    return dynamic_cast<AttackSystem*>(player.attackSystem());
}

}  // namespace

// ---- blood pack

ActiveBloodPackEffect::ActiveBloodPackEffect(Player& player, const ConditionList& conditions,
                                             std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    // The second function is the neutral answer, which leaves the gain unchanged.
    if (HealthSystem* health = Health())
        Answer(
            health->OnShieldRestoring, [this](int amount) { return HandleShieldRestoring(amount); },
            [](int amount) { return amount; });
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveBloodPackEffect::RecalculateStats() {
    ReadValue(BlessTag::Chance, currentChance_);
}

// With a gain of 2, a successful roll raises maximum health by 2, heals 2 and returns 0, so no
// shield is added; a failed roll returns 2 and changes nothing else.
int ActiveBloodPackEffect::HandleShieldRestoring(int shieldAmount) {
    if (!Roll(currentChance_)) return shieldAmount;
    // A raise of the run, not of this character object: a respawn, a stage reset or a
    // continued run keeps it, as it keeps the heart's.
    if (Player* p = player()) p->AddRunMaxHpRaise(shieldAmount);
    if (HealthSystem* health = Health()) health->Heal(shieldAmount);
    if (AttributeSystem* stats = Stats()) stats->ForceRecalculate();
    return 0;
}

// ---- shaman charm

ActiveShamanCharmEffect::ActiveShamanCharmEffect(Player& player, const ConditionList& conditions,
                                                 std::shared_ptr<BlessInstance> instance,
                                                 const AttackData* attackData)
    : BlessEffect(player, conditions, std::move(instance)), attackData_(attackData) {
    // True from the handler means the death was prevented; the neutral answer is false, which lets
    // the hit kill.
    if (HealthSystem* health = Health())
        Answer(
            health->OnFatalDamage, [this](DamageInfo info) { return PreventDeath(info); },
            [](DamageInfo) { return false; });
    // The counter decides, not the field's default of true: an effect rebuilt after the charge was
    // spent reads 0 and starts without one.
    hasCharge_ = instance_->customStateValue() >= 1;
}

bool ActiveShamanCharmEffect::PreventDeath(DamageInfo) {
    if (!hasCharge_) return false;
    // Spent in both places: the field stops this effect from answering again, and the stored 0
    // does the same for an effect built later from this copy.
    hasCharge_ = false;
    instance_->SetCustomStateValue(0);
    if (HealthSystem* health = Health())
        health->SetCurrentHealth(1, static_cast<float>(health->CurrentShield()));
    Broadcast();
    return true;
}

// ---- vampiric fangs

ActiveVampiricFangsEffect::ActiveVampiricFangsEffect(Player& player,
                                                     const ConditionList& conditions,
                                                     std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    // The copy stores the count as a float; truncating it restores the progress made before a
    // rebuild, so 3.0 resumes at 3 kills.
    killCount_ = static_cast<int>(std::trunc(instance_->customStateValue()));
    if (AttackSystem* attacks = AttacksOf(player))
        Listen(attacks->onAttackHit,
               [this](IDamageable& target, DamageInfo info) { OnPlayerHitTarget(target, info); });
    Listen(instance_->OnGradeUpgraded, [this] { OnGradeUpgraded(); });
    RecalculateStats();
}

void ActiveVampiricFangsEffect::RecalculateStats() {
    ReadCount(BlessTag::Scale, killThreshold_);
}

void ActiveVampiricFangsEffect::OnPlayerHitTarget(IDamageable& target, DamageInfo) {
    // Every hit that leaves the enemy unhittable counts, a second hit on a corpse too.
    if (target.GetFaction() == Faction::Enemy && !target.IsHittable()) HandleKill();
}

// With a threshold of 3, the first two kills store 1 and 2, and the third heals and stores 0. The
// test is >= because an upgrade can lower the threshold below the running count: at 4 kills with a
// threshold now 3, the next kill still heals once, and the surplus is dropped rather than carried
// over.
void ActiveVampiricFangsEffect::HandleKill() {
    ++killCount_;
    engine::Log::Info("[흡혈 송곳니] 킬 카운트: ", killCount_, " / ", killThreshold_);
    if (killCount_ >= killThreshold_) {
        engine::Log::Info("[흡혈 송곳니] 조건 달성! 체력을 1 회복합니다.");
        if (HealthSystem* health = Health()) health->Heal(kHeal);
        killCount_ = 0;
    }
    // Stored after the reset above, so the copy holds 0 rather than the full count once a heal has
    // happened.
    instance_->SetCustomStateValue(static_cast<float>(killCount_));
}

// ---- ignition

ActiveIgnitionEffect::ActiveIgnitionEffect(Player& player, const ConditionList& conditions,
                                           std::shared_ptr<BlessInstance> instance,
                                           std::shared_ptr<const ConditionData> data)
    : BlessEffect(player, conditions, std::move(instance)), conditionData_(std::move(data)) {
    // Subscribes to normal hits alone, unlike the fangs, which listen to onAttackHit.
    if (AttackSystem* attacks = AttacksOf(player))
        Listen(attacks->onNormalAttackHit, [this](IDamageable& target, DamageInfo info) {
            OnPlayerNormalAttackHit(target, info);
        });
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveIgnitionEffect::RecalculateStats() {
    ReadValue(BlessTag::Chance, currentChance_);
}

void ActiveIgnitionEffect::OnPlayerNormalAttackHit(IDamageable& target, DamageInfo) {
    // Targets without an Enemy component leave before the roll, so they do not spend one.
    if (!target.gameObject().GetComponent<Enemy>()) return;
    // The roll is spent even on a target that cannot take a condition.
    if (!Roll(currentChance_)) return;
    auto* conditions = target.gameObject().GetComponent<ConditionHandler>();
    Player* p = player();
    if (!conditions || !p) return;
    // The Time grade is looked up at the moment of the hit, so an upgrade counts from the next
    // ignition without being cached here. The player's attributes and the copy go along as the
    // origin of the condition.
    conditions->AddEffect(conditionData_, p->attributeSystem(), instance_.get(),
                          instance_->GetGradeForTag(BlessTag::Time));
    Broadcast();
}

void ActiveIgnitionEffect::OnIgnitionExpired(ModuleExecutor* executor) {
    for (auto it = activeIgnitions_.begin(); it != activeIgnitions_.end(); ++it) {
        if (it->second != executor) continue;
        activeIgnitions_.erase(it);
        return;
    }
}

void ActiveIgnitionEffect::OnCleanUp() {
    RemoveAndRecalculate(&attackBuffOwner_);
}

// ---- joker

ActiveJokerEffect::ActiveJokerEffect(Player& player, const ConditionList& conditions,
                                     std::shared_ptr<BlessInstance> instance)
    : BlessEffect(player, conditions, std::move(instance)) {
    // Held in its own subscription member instead of going through Listen, so the effect has to
    // drop it itself; the handler also checks IsCleanedUp before reacting.
    if (EventManager* events = EventManager::TryGetInstance())
        cleansed_ = engine::Subscription::Attach(events->OnCursedSlotCleansed,
                                                 [this](Player& cleanser, int slot) {
                                                     if (!IsCleanedUp())
                                                         OnCurseCleansed(cleanser, slot);
                                                 });
}

void ActiveJokerEffect::OnCurseCleansed(Player& cleansingPlayer, int) {
    // The event is shared by all players, so the cleanser is compared by address; a cleanse by
    // someone else leaves this copy alone.
    if (&cleansingPlayer == player()) TransformToOblivion();
}

void ActiveJokerEffect::TransformToOblivion() {
    engine::Log::Info("[조커] 효과 발동! 태그를 'Oblivion'으로 변경합니다.");
    // The tags must change before the board update, since the effects it rebuilds are to be based
    // on Oblivion.
    instance_->SetActiveTags({BlessTag::Oblivion});
    // The board update rebuilds every effect, this one included; its new joker listens.
    if (BingoManager* bingo = BingoManager::TryGetInstance())
        bingo->UpdateBoardState(bingo->GetCurrentBoardState());
    cleansed_.Reset();
}

void ActiveJokerEffect::OnCleanUp() {
    cleansed_.Reset();
}

// ---- star dust

ActiveStarDustEffect::ActiveStarDustEffect(Player& player, const ConditionList& conditions,
                                           std::shared_ptr<BlessInstance> instance,
                                           int starDustItemID)
    : BlessEffect(player, conditions, std::move(instance)), starDustItemID_(starDustItemID) {
    if (EventManager* events = EventManager::TryGetInstance())
        Listen(events->OnRoomEnter, [this](const Room* room) { OnFloorCleared(room); });
    Listen(instance_->OnGradeUpgraded, [this] { RecalculateStats(); });
    RecalculateStats();
}

void ActiveStarDustEffect::RecalculateStats() {
    ReadValue(BlessTag::Time, currentDuration_);
}

// Stopping the pending routine first leaves at most one star waiting: entering a second room 3
// seconds after the first cancels the first room's star. The routine is started on the player, not
// on the effect. It receives the duration cached at entry, so an upgrade during the wait does not
// alter that star.
void ActiveStarDustEffect::OnFloorCleared(const Room* room) {
    spawnCoroutine_.Stop();
    Player* p = player();
    if (!p) return;
    spawnCoroutine_ = p->StartRoutine(SpawnStar_Coroutine(room, starDustItemID_, currentDuration_));
}

engine::Routine ActiveStarDustEffect::SpawnStar_Coroutine(const Room* room, int itemID,
                                                          float duration) {
    co_await engine::WaitForSeconds(SPAWN_DELAY);
    GameManager* game = GameManager::TryGetInstance();
    auto* controller = game ? dynamic_cast<RoomController*>(game->CurrentRoom()) : nullptr;
    // The player may have moved on during the wait, so the current room is compared by pointer
    // with the one that was entered; a mismatch ends the routine silently.
    if (!controller || !room || controller->roomData != room) co_return;
    DataManager* data = DataManager::TryGetInstance();
    Item* item = data && data->ItemDB ? data->ItemDB->GetItemByID(itemID) : nullptr;
    if (!item) {
        engine::Log::Error("[별똥별] ItemDatabase에 ID가 ", itemID, "인 아이템이 없습니다!");
        co_return;
    }
    std::vector<Grid*> candidates;
    GridRepository* cells = GridRepository::TryGetInstance();
    for (GridTile* tile : controller->GetWalkableGridTiles()) {
        Grid* grid = cells ? cells->GetGridAt(tile->gridPosition()) : nullptr;
        // A cell qualifies only if the repository knows it and no entity occupies it, so the star
        // does not land on top of something.
        if (grid && !grid->gridEntity()) candidates.push_back(grid);
    }
    // Must precede the draw: with an empty list there is no valid index to pick.
    if (candidates.empty()) co_return;
    // The upper bound is excluded, so four candidates give an index from 0 to 3.
    Grid* cell = candidates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    engine::GameObject* object = pools ? pools->Get<Item>(itemID, cell->vector3Pos(), 0) : nullptr;
    auto* entity = object ? object->GetComponent<ItemEntity>() : nullptr;
    if (!entity) co_return;
    // Comes before the cast below, which inspects the item data the entity holds.
    entity->SetItemData(*item, controller, cell->vector3Pos());
    // The duration rides on this drop; the shared star item keeps its own.
    if (dynamic_cast<const StarDustItem*>(entity->itemData())) entity->CarryDuration(duration);
    controller->RegisterSpawnedItem(entity);
}
