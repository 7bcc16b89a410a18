#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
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
    GridFeature* Host() const { return host_.get(); }

    // Joins the feature standing on the cell; without one it warns and destroys itself.
    virtual bool Initialize(Grid* grid);
    virtual void UpdateSortingOrder();
    // Leaves its host and destroys its own object (the host broke).
    void ClearAndDestroy();

  protected:
    void Awake() override;
    engine::SpriteRenderer* thisRenderer() const { return thisRenderer_; }
    // The sorting order of a renderer drawn over the host's cell.
    bool HostOrder(int& order) const;

  private:
    Grid* thisGrid_ = nullptr;
    engine::Ref<GridFeature> host_;
    engine::SpriteRenderer* thisRenderer_ = nullptr;
};

// A torch: its flame and glow renderers all draw over the host; specialRenderers are every
// sprite renderer of the torch's object and its children.
class Torch : public GridAttachment {
  public:
    std::vector<engine::SpriteRenderer*> specialRenderers;
    TESSERA_FIELDS(spawnOffset)

    void UpdateSortingOrder() override;

  protected:
    void Awake() override;
};
