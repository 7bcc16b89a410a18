/*
 * Takes an enemy from its last hit to a corpse or back to the pools, and provides what the
 * splitting kinds need to bring in successors. HandleDeath does the immediate work in a fixed
 * order, then starts the virtual DieCoroutine for what takes time. Successors come through
 * SpawnSummoned, usually from a routine that StartOutlivingRoutine has put on the room.
 */
#include "combat/ai/state_machine.h"
#include "combat/conditions/condition_handler.h"
#include "combat/enemy/enemy.h"
#include "core/data/data_manager.h"
#include "core/data/enemy_database.h"
#include "core/data/item.h"
#include "core/data/loot_table.h"
#include "core/data/loot_table_database.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/util/log.h"
#include "world/grid/grid.h"
#include "world/items/item_entity.h"
#include "world/room/room_controller.h"

namespace {

RoomController* CurrentRoomController() {
    GameManager* game = GameManager::TryGetInstance();
    return game ? dynamic_cast<RoomController*>(game->CurrentRoom()) : nullptr;
}

}  // namespace

void Enemy::HandleDeath() {
    // Once per life: a second call would drop loot twice and start a second routine.
    if (isDie()) return;
    // Taken before the base call, so dieGrid() keeps the cell whatever that call does with it. The
    // split routines start from it.
    dieGrid_ = thisGrid();
    Character::HandleDeath();
    if (StateMachine* ai = AiMachine()) ai->OnDisableAI();
    if (engine::BoxCollider2D* box = collider()) box->SetEnabled(false);
    if (ConditionHandler* conditions = conditionHandler()) conditions->ReleaseAllConditions();
    // Only the loot depends on this flag; the event below is raised for summoned enemies too.
    if (!isSummonedEnemy) TryDropItem();
    if (EventManager* events = EventManager::TryGetInstance()) events->OnEnemyDied.Invoke();
    dieRoutine_ = StartRoutine(DieCoroutine());
}

void Enemy::TryDropItem() {
    if (!enemyData || enemyData->dropTableID == LootTableID::None) return;
    // The sound tells of a loot roll, also one that yields nothing.
    TryPlayDropSound();
    DataManager* registry = DataManager::Instance();
    LootTable* table = registry && registry->LootDB
                           ? registry->LootDB->GetLootTable(enemyData->dropTableID)
                           : nullptr;
    if (!table) return;
    // A roll may yield nothing, which is no error.
    const Item* item = table->GetDrop();
    if (!item) return;
    RoomController* room = CurrentRoomController();
    if (!room) {
        engine::Log::Error("아이템을 드랍할 방을 찾을 수 없습니다!");
        return;
    }
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    const engine::Vec3 position = transform().position();
    engine::GameObject* object = pools ? pools->Get<Item>(item->itemID, position, 0) : nullptr;
    if (!object) return;
    if (auto* entity = object->GetComponent<ItemEntity>()) {
        entity->SetItemData(*item, room, position);
        room->RegisterSpawnedItem(entity);
    }
}

engine::Routine Enemy::DieCoroutine() {
    // Gives the animator a frame to enter its "Die" state; otherwise the loop could end at once.
    co_await engine::NextFrame();
    while (engine::Animator* anim = animator()) {
        // Leaving the state counts as finished, so an enemy without this animation does not wait
        // forever.
        if (!anim->IsInState("Die") || anim->normalizedTime() >= 1) break;
        co_await engine::NextFrame();
    }
    if (isRemainCorpse) {
        TintTo(remainCorpseColor, 1, false);
    } else if (ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance()) {
        pools->Return(&gameObject());
    }
}

void Enemy::StartOutlivingRoutine(engine::Routine routine) {
    // The dead enemy may return to the pools before a delayed split is due, so its own routines
    // are the last resort.
    if (RoomController* room = CurrentRoomController())
        room->StartRoutine(std::move(routine));
    else
        StartRoutine(std::move(routine));
}

bool Enemy::IsFreeForSplit(const Grid* cell) {
    return cell && cell->gridTile() && !cell->HasMainObject() && !cell->reservedBy();
}

Enemy* Enemy::SpawnSummoned(EnemyType kind, Grid* cell, float aiPause) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools || !cell) return nullptr;
    engine::GameObject* object =
        pools->Get<EnemyData>(static_cast<int>(kind), cell->vector3Pos(), 0);
    Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    if (!enemy) return nullptr;
    // On refusal the object goes straight back to the pool, so no half-placed enemy remains.
    if (!enemy->Initialize(cell)) {
        pools->Return(object);
        return nullptr;
    }
    // Has to follow Initialize, which switches the AI on.
    if (StateMachine* ai = enemy->AiMachine()) ai->OnDisableAiTime(aiPause);
    // Must be set before the enemy can die, because HandleDeath reads it to withhold loot.
    enemy->isSummonedEnemy = true;
    // Listed by the room so that leaving it takes them away; never counted.
    if (RoomController* room = CurrentRoomController()) room->RegisterSummonedEnemy(*object);
    return enemy;
}
