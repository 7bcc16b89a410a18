/*
 * Fills the shared hook table with functions that work on combat types, so its users can call them
 * through plain pointers without knowing Player or Enemy. The managers are looked up at each
 * summon, so they need not exist when the hooks are installed.
 */
#include "combat/exits/exit_hooks.h"

#include "combat/enemy/enemy.h"
#include "combat/player/player.h"
#include "core/data/enemy_database.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/game_object.h"
#include "world/exits/exit_character_hooks.h"
#include "world/grid/grid.h"
#include "world/room/room_controller.h"

namespace {

bool IsPlayer(const Character& character) {
    return dynamic_cast<const Player*>(&character) != nullptr;
}

void FadeOut(Character& character, float seconds) {
    character.FadeOut(seconds, false, -1);
}

// False leaves nothing in play: an object without an Enemy, or one whose Initialize refuses the
// cell, goes back to its pool.
bool SummonEnemy(EnemyType kind, Grid& cell) {
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    if (!pools) return false;
    engine::GameObject* object =
        pools->Get<EnemyData>(static_cast<int>(kind), cell.vector3Pos(), 0);
    if (!object) return false;
    Enemy* enemy = object->GetComponent<Enemy>();
    if (!enemy || !enemy->Initialize(&cell)) {
        pools->Return(object);
        return false;
    }
    // Set after Initialize, which would clear it again.
    enemy->isSummonedEnemy = true;
    // Listed so that leaving the room takes it away; never counted, so no exit waits for it.
    GameManager* game = GameManager::TryGetInstance();
    // Without a RoomController the enemy is not listed, yet the summon still counts as done.
    if (auto* room = game ? dynamic_cast<RoomController*>(game->CurrentRoom()) : nullptr)
        room->RegisterSummonedEnemy(*object);
    return true;
}

}  // namespace

void InstallExitCharacterHooks() {
    ExitCharacterHooks& hooks = ExitCharacterHooks::Current();
    hooks.isPlayer = &IsPlayer;
    hooks.fadeOut = &FadeOut;
    hooks.summonEnemy = &SummonEnemy;
}
