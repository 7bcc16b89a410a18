/*
 * Ties a decoration to the feature on its cell and draws it in that feature's sorting row. Awake
 * must gather the renderers before Initialize finds the host, registers with it and sets the
 * order. The host is fetched through its Ref on each use, so one that is gone reads as null.
 */
#include "world/features/grid_attachment.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"
#include "world/features/grid_feature.h"
#include "world/grid/grid.h"
#include "world/grid/sorting_order.h"

void GridAttachment::Awake() {
    thisRenderer_ = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

bool GridAttachment::Initialize(Grid* grid) {
    thisGrid_ = grid;
    if (grid) {
        if (auto* feature = dynamic_cast<GridFeature*>(grid->gridEntity())) {
            host_ = feature;
            // Registering lets the host's break reach this attachment. host_ is set by now because
            // UpdateSortingOrder, overridden by Torch, takes the row from it.
            feature->RegisterAttachment(this);
            UpdateSortingOrder();
            return true;
        }
    }
    engine::Log::Warning("Attachment ", gameObject().name(), " at (", grid ? grid->x() : 0, ", ",
                         grid ? grid->y() : 0,
                         ") could not find a GridFeature host. Destroying self.");
    engine::Destroy(&gameObject());
    return false;
}

bool GridAttachment::HostOrder(int& order) const {
    GridFeature* host = host_.get();
    if (!host || !host->thisGrid()) return false;
    order = WorldSortingOrder(sortOder, host->thisGrid()->y());
    return true;
}

void GridAttachment::UpdateSortingOrder() {
    int order = 0;
    if (thisRenderer_ && HostOrder(order)) thisRenderer_->SetSortingOrder(order);
}

void GridAttachment::ClearAndDestroy() {
    // A breaking host loops over a copy of its list, so leaving the list here does not disturb
    // that loop.
    if (GridFeature* host = host_.get()) host->UnregisterAttachment(this);
    host_ = nullptr;
    engine::Destroy(&gameObject());
}

void Torch::Awake() {
    GridAttachment::Awake();
    // A list that is already filled is kept as it is.
    if (specialRenderers.empty())
        specialRenderers = gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
}

void Torch::UpdateSortingOrder() {
    int order = 0;
    if (!HostOrder(order)) return;
    for (engine::SpriteRenderer* renderer : specialRenderers)
        if (renderer) renderer->SetSortingOrder(order);
}
