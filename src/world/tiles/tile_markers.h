#pragma once

#include "core/data/grid_feature_type.h"
#include "engine/core/component.h"
#include "engine/util/json_record.h"
#include "world/themes/themed_object_type.h"

// Marker components on tile templates. They do nothing themselves: the tile resolver reads
// them on a template's root and decides what the tile becomes.

// Place the chapter's themed object of this kind.
class ChapterTileSpawner : public engine::Component {
  public:
    ThemedObjectType objectType = ThemedObjectType::Floor;
    TESSERA_FIELDS(objectType)
};

// Place a random feature of this kind that the chapter allows.
class ChapterGridFeatureSpawner : public engine::Component {
  public:
    GridFeatureType gridFeatureType = GridFeatureType::Box;
    TESSERA_FIELDS(gridFeatureType)
};

// An enemy spawn point, filled with a random enemy of the chapter.
class EnemySpawner : public engine::Component {};

// A player spawn point for the current character type.
class PlayerSpawner : public engine::Component {};
