#include "combat/execution/king_slime_push_module.h"

#include <cstdlib>

#include "combat/character/character.h"
#include "combat/execution/effect_context.h"
#include "combat/movement/character_move.h"
#include "engine/core/game_object.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/pathfinding/grid_query.h"

void KingSlimePushModule::Execute(const EffectContext& context) const {
    Character* caster =
        context.CasterObject ? context.CasterObject->GetComponent<Character>() : nullptr;
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!caster || !cells) return;
    Grid* center = cells->GetGridAt(context.effectPosition);
    if (!center) return;
    const engine::Int2 landing = center->pos();
    auto outsideLandingRow = [landing](const Grid* cell) {
        const engine::Int2 p = cell->pos();
        return !(p.y == landing.y && std::abs(p.x - landing.x) <= 1);
    };
    for (GridEntity* entity : GridQuery::GetRowCharacters(center, 1)) {
        auto* character = dynamic_cast<Character*>(entity);
        if (!character || character == caster) continue;
        CharacterMove* mover = character->moveSystem();
        if (!mover) continue;
        Grid* from = character->thisGrid();
        if (Grid* to = GridQuery::GetAvailableGridAround(from, kPushSearchRange, outsideLandingRow))
            mover->PushMoveTo(to);
    }
    caster->SetGrid(center);
}
