#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/data/effect.h"
#include "core/data/effect_category.h"

// The effects of one category, by id.
class BaseEffectDatabase {
  public:
    virtual ~BaseEffectDatabase() = default;

    std::vector<std::shared_ptr<Effect>> effects;  // entries may be null

    // Builds the id map from the list in order; the first effect of an id wins.
    virtual void Initialize();
    // The effect with that id, or a warning and null. Builds the map on first use when
    // Initialize has not run.
    Effect* GetEffectByID(int id);

  private:
    std::map<int, Effect*> effectLookup_;
    bool initialized_ = false;
};

// One entry of the registry's effect list: which database serves a category.
struct EffectDatabaseMapping {
    EffectCategory category = EffectCategory::Player;
    std::shared_ptr<BaseEffectDatabase> database;
};
