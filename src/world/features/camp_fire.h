#pragma once

#include "engine/core/object.h"
#include "world/features/grid_feature.h"

namespace engine {
class SpriteRenderer;
}

// Where the player changes character: a talk opens the character select popup, unless it is
// already the popup on top. The flames draw in the fire's own order, over its cell's row.
class CampFire : public GridFeature, public IInteractable {
  public:
    CampFire() { breakType = BreakType::Interact; }

    engine::Ref<engine::SpriteRenderer> fireRenderer;

    void UpdateSortingOrder() override;
    void Interact(Player& player) override;
};
