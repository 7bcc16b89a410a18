/*
 * Clears the cells a landing body needs, then sets the caster on them. Execute finds the landing
 * cell, gathers the characters from its row and from the footprint, and sends each to a cell
 * outside both areas. The caster is placed last, after the pushes have been ordered.
 */
#include "combat/execution/king_slime_push_module.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "combat/character/character.h"
#include "combat/execution/effect_context.h"
#include "combat/movement/character_move.h"
#include "combat/movement/grid_footprint.h"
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
    // The slime's own footprint reaches beyond the landing row (a 2 x 2 body covers the row
    // above): whoever stands there is pushed too, and nobody is pushed into it, or the slime
    // could not take its cells afterwards.
    const std::vector<Grid*> body =
        FootprintCells(center, caster->FootprintSize()).value_or(std::vector<Grid*>{});
    // Landing at (4, 2) keeps (3, 2), (4, 2) and (5, 2) clear, plus whatever the footprint covers.
    // If the footprint cannot be had, `body` is empty and the row alone counts.
    auto keptClear = [landing, &body](const Grid* cell) {
        const engine::Int2 p = cell->pos();
        return (p.y == landing.y && std::abs(p.x - landing.x) <= 1) ||
               std::find(body.begin(), body.end(), cell) != body.end();
    };
    std::vector<GridEntity*> inTheWay = GridQuery::GetRowCharacters(center, 1);
    // The footprint overlaps the row and one character may fill several cells, so an entity
    // already listed is not added, or it would be pushed twice.
    for (const Grid* cell : body)
        if (GridEntity* entity = cell->gridEntity();
            entity && entity->IsCharacter() &&
            std::find(inTheWay.begin(), inTheWay.end(), entity) == inTheWay.end())
            inTheWay.push_back(entity);
    for (GridEntity* entity : inTheWay) {
        auto* character = dynamic_cast<Character*>(entity);
        // The caster may stand in its own landing area and must not be pushed out of it.
        if (!character || character == caster) continue;
        CharacterMove* mover = character->moveSystem();
        if (!mover) continue;
        Grid* from = character->thisGrid();
        // The search starts at the character's own cell, not at the landing cell. If it yields
        // nothing, that character is left where it is and the landing still goes on.
        if (Grid* to = GridQuery::GetAvailableGridAround(
                from, kPushSearchRange,
                [&keptClear](const Grid* cell) { return !keptClear(cell); }))
            mover->PushMoveTo(to);
    }
    caster->SetGrid(center);
}
