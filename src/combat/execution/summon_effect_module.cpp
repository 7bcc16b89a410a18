/*
 * Turns the effect's position into a grid cell, takes an instance of the template from the pools
 * and seats it there as an enemy or, failing that, as a cover. Any step can end the summon with
 * null, and an object already taken from its pool is returned first. Execute only finds the cell
 * and drops the result; SummonOn does the work and can be given a cell directly.
 */
#include "combat/execution/summon_effect_module.h"

#include "combat/enemy/enemy.h"
#include "combat/execution/effect_context.h"
#include "combat/execution/module_read_context.h"
#include "core/data/record_reader.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "world/grid/grid.h"
#include "world/grid/grid_cover.h"
#include "world/grid/grid_repository.h"
#include "world/room/room_controller.h"

namespace {

// Null without a game manager and also when the current room is of another kind, because the cast
// then fails. A summoned enemy still comes into play in that case, but is registered nowhere.
RoomController* CurrentRoomController() {
    GameManager* game = GameManager::TryGetInstance();
    return game ? dynamic_cast<RoomController*>(game->CurrentRoom()) : nullptr;
}

}  // namespace

void SummonEffectModule::Execute(const EffectContext& context) const {
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells) return;
    SummonOn(cells->GetGridAt(context.effectPosition));
}

engine::GameObject* SummonEffectModule::SummonOn(Grid* cell) const {
    if (!cell || !summonObject) return nullptr;
    // Tested before the pool is asked, so an occupied cell takes no instance out. Without
    // isGridEntity the decision is left to the object's own Initialize.
    if (isGridEntity && cell->HasMainObject()) return nullptr;
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    if (!pools) return nullptr;
    // The enemy pools are keyed by the enemy's template, so taking the template's own pool
    // hands out an enemy of its kind.
    engine::GameObject* object = pools->Get(summonObject, cell->vector3Pos(), 0);
    if (!object) return nullptr;

    if (auto* enemy = object->GetComponent<Enemy>()) {
        // A refusal returns the enemy before it is flagged or registered, so the room never lists
        // an object that went back to its pool.
        if (!enemy->Initialize(cell)) {
            pools->Return(object);
            return nullptr;
        }
        // After Initialize, which makes every pooled enemy a room's own again.
        enemy->isSummonedEnemy = true;
        if (RoomController* room = CurrentRoomController()) room->RegisterSummonedEnemy(*object);
        return object;
    }
    if (auto* cover = object->GetComponent<GridCover>()) {
        if (!cover->Initialize(cell)) {
            pools->Return(object);
            return nullptr;
        }
        return object;
    }
    engine::Log::Warning("[SummonEffectModule] template '", summonObject->name(),
                         "' carries neither an Enemy nor a GridCover; nothing is summoned");
    pools->Return(object);
    return nullptr;
}

void SummonEffectModule::ReadFields(RecordReader& reader, ModuleReadContext& links) {
    // Counted before the read so that the two cases can be told apart afterwards: 2 errors before
    // and 3 after means the name was given but failed, and the warning below is skipped.
    const size_t errorsBefore = reader.report().errors.size();
    if (links.prefabs)
        reader.ReadTemplate("summonObject", summonObject, *links.prefabs);
    else
        reader.Field("summonObject", RecordReader::Optional);
    reader.Read("isGridEntity", isGridEntity);
    // A bad name is already an error; only a missing one needs saying.
    if (!summonObject && links.prefabs && reader.report().errors.size() == errorsBefore)
        reader.FieldWarning("summonObject", "no template: the summon brings nothing");
}
