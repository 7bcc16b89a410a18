/*
 * Pushes one character to a cell picked by the effect's targeting, and does nothing when a part is
 * missing or the cell is taken.
 */
#include "combat/execution/knock_back_effect_module.h"

#include "combat/character/character.h"
#include "combat/execution/effect_context.h"
#include "combat/execution/effect_targets.h"
#include "combat/movement/character_move.h"
#include "engine/core/game_object.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"

void KnockBackEffectModule::Execute(const EffectContext& context) const {
    if (!context.CasterObject || !context.TargetObject) return;
    auto* target = context.TargetObject->GetComponent<Character>();
    CharacterMove* mover = target ? target->moveSystem() : nullptr;
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!mover || !cells) return;
    std::optional<TargetingResult> found = FindEffectTargets(context);
    if (!found) return;
    Grid* cell = nullptr;
    // A position stands for the cell under it, an entity for the cell it is on. Only the first
    // result is looked at: if its cell is blocked, no other is tried.
    if (found->Type == TargettingType::Position && !found->Positions.empty())
        cell = cells->GetGridAt(found->Positions.front());
    else if (found->Type == TargettingType::Object && !found->Targets.empty() &&
             found->Targets.front())
        cell = found->Targets.front()->thisGrid();
    // A reserved cell is refused even while nobody stands on it.
    if (!cell || cell->HasMainObject() || cell->reservedBy() || !cell->IsWalkable()) return;
    mover->PushMoveTo(cell);
}
