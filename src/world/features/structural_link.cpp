/*
 * Passes the break of one feature on to the linked features beside it. Awake hooks the feature's
 * OnBroken, and FindAndRegisterLinks fills links_ once the neighbours stand in their cells. A
 * break then runs through NotifyLinks to the neighbours' OnLinkedObjectDestroyed, which may break
 * their own feature and so carry the chain further.
 */
#include "world/features/structural_link.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "world/features/grid_feature.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"

void StructuralLink::Awake() {
    if (GridFeature* feature = Component::gameObject().GetComponent<GridFeature>()) {
        myEntity_ = feature;
        brokenHook_ = feature->OnBroken.Add([this](GridFeature&) { NotifyLinks(); });
    }
}

// The OnBroken hook stays until OnDestroy, so a feature enabled again needs its links registered
// anew but not its hook.
void StructuralLink::OnDisable() {
    links_.clear();
}

void StructuralLink::OnDestroy() {
    if (GridFeature* feature = myEntity_.get()) feature->OnBroken.Remove(brokenHook_);
}

void StructuralLink::FindAndRegisterLinks() {
    GridFeature* feature = myEntity_.get();
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!feature || !cells) return;
    const engine::Int2 at = feature->gridPosition();
    const engine::Int2 sides[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (engine::Int2 side : sides) {
        Grid* cell = cells->GetGridAt(at + side);
        GridEntity* occupant = cell ? cell->gridEntity() : nullptr;
        auto* link = occupant ? occupant->gameObject().GetComponent<StructuralLink>() : nullptr;
        if (!link || link == this) continue;
        // An entry whose life reference has lapsed does not count, so a new link at a destroyed
        // one's address is still added.
        const bool listed = std::any_of(links_.begin(), links_.end(), [link](const Entry& e) {
            return e.link == link && e.life;
        });
        if (!listed) links_.push_back({link, engine::Ref<engine::Component>(link)});
    }
}

void StructuralLink::NotifyLinks() {
    // Copied: a neighbour's reaction may come back here and change the list.
    std::vector<Entry> listed = links_;
    // An earlier reaction in this loop may have destroyed a later neighbour; link is a raw
    // pointer, so life is tested first.
    for (const Entry& entry : listed)
        if (entry.life) entry.link->OnLinkedObjectDestroyed(*this);
}

void StructuralLink::OnLinkedObjectDestroyed(IStructuralLink& destroyedLink) {
    // Removed before the reaction is chosen, so BreakOnLastLink counts the remaining neighbours:
    // with two listed, the first break leaves one and does nothing, the second empties the list
    // and breaks the feature.
    std::erase_if(links_, [&destroyedLink](const Entry& e) { return e.link == &destroyedLink; });
    GridFeature* feature = myEntity_.get();
    if (!feature) return;
    switch (reactionType) {
        case ReactionType::ChainReaction:
            feature->BreakObstacle();
            break;
        case ReactionType::BreakOnLastLink:
            if (links_.empty()) feature->BreakObstacle();
            break;
        case ReactionType::None:
            break;
    }
}
