#pragma once

#include <memory>

#include "core/data/grid_feature_type.h"

// A database of one kind of dungeon feature. The world layer derives its feature databases
// from this; the registry only keeps them by kind and initializes them at boot.
class GridFeatureDatabase {
  public:
    virtual ~GridFeatureDatabase() = default;
    virtual void Initialize() = 0;
};

// One entry of the registry's feature list: which database serves a feature kind.
struct FeatureDatabaseMapping {
    GridFeatureType type = GridFeatureType::Box;
    std::shared_ptr<GridFeatureDatabase> database;
};
