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
            host_->RegisterAttachment(this);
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

void GridAttachment::UpdateSortingOrder() {
    if (!thisRenderer_ || !host_ || !host_->thisGrid()) return;
    thisRenderer_->SetSortingOrder(WorldSortingOrder(sortOder, host_->thisGrid()->y()));
}
