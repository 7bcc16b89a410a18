#include "world/features/grid_feature.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "world/grid/grid.h"
#include "world/grid/sorting_order.h"

void GridFeature::Awake() {
    thisRenderer_ = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    currentDurability = maxDurability;
}

bool GridFeature::Initialize(Grid* newGrid) {
    bool joined = GridEntity::Initialize(newGrid);
    SetSortOrder();
    UpdateSortingOrder();
    return joined;
}

bool GridFeature::BlocksMovement(MovementType) const {
    return featureBreakType() != BreakType::SoftBreakable;
}

void GridFeature::UpdateSortingOrder() {
    if (!thisRenderer_ || !thisGrid()) return;
    thisRenderer_->SetSortingOrder(WorldSortingOrder(sortOder, thisGrid()->y()));
}

void GridFeature::RegisterAttachment(GridAttachment* attachment) {
    if (attachment &&
        std::find(attachments.begin(), attachments.end(), attachment) == attachments.end())
        attachments.push_back(attachment);
}

void GridFeature::UnregisterAttachment(GridAttachment* attachment) {
    std::erase(attachments, attachment);
}

float Chest::SpawnChance() const {
    switch (chestType) {
        case ChestType::Normal:
            return 0.5f;
        case ChestType::Gold:
            return 0.2f;
    }
    return 1.0f;
}
