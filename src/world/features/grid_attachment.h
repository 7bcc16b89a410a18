#pragma once

#include "engine/core/component.h"
#include "engine/util/json_record.h"
#include "world/grid/grid_types.h"

namespace engine {
class SpriteRenderer;
}
class Grid;
class GridFeature;

// A decoration hanging on a feature (a torch on a wall): it belongs to the feature on its
// cell and is drawn on the neighbouring side given by spawnOffset.
class GridAttachment : public engine::Component {
  public:
    CardinalDir spawnOffset = CardinalDir::None;
    SortingOrder sortOder = SortingOrder::OverFeature;
    TESSERA_FIELDS(spawnOffset)

    Grid* ThisGrid() const { return thisGrid_; }
    GridFeature* Host() const { return host_; }

    // Joins the feature standing on the cell; false when there is none.
    virtual bool Initialize(Grid* grid);
    virtual void UpdateSortingOrder();

  protected:
    void Awake() override;

  private:
    Grid* thisGrid_ = nullptr;
    GridFeature* host_ = nullptr;
    engine::SpriteRenderer* thisRenderer_ = nullptr;
};
