#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/chapter_type.h"
#include "core/chapter_type_flag.h"
#include "core/data/grid_feature_type.h"

namespace engine {
class ObjectTemplate;
}

// One feature a kind's database can place, and the chapters it may appear in.
struct FeatureMapping {
    const engine::ObjectTemplate* featurePrefab = nullptr;
    ChapterTypeWithFlag spawnableChapters = ChapterTypeWithFlag::None;
};

// The features of one kind (pots, boxes, chests...) that feature tiles pick from, by
// chapter. The registry initializes it once at boot; afterwards it is read-only.
class GridFeatureDatabase {
  public:
    std::vector<FeatureMapping> features;
    // Built by Initialize: for every chapter, the templates it allows, in list order.
    std::map<ChapterType, std::vector<const engine::ObjectTemplate*>> featuresByChapter;

    void Initialize();
    // The chapter's list; a chapter without one (None, or before Initialize) warns and gets
    // an empty list.
    const std::vector<const engine::ObjectTemplate*>& GetFeaturesForChapter(
        ChapterType currentChapter) const;
};

// One entry of the registry's feature list: which database serves a feature kind.
struct FeatureDatabaseMapping {
    GridFeatureType type = GridFeatureType::Box;
    std::shared_ptr<GridFeatureDatabase> database;
};
