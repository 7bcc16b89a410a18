#pragma once

#include <string>

#include "core/data/poolable_data.h"

class RecordReader;
class PrefabLibrary;

// A pooled visual effect: its template and the sound played when it is taken by id.
class Effect : public IPoolableData {
  public:
    ~Effect() override = default;

    std::string name;
    int effectID = 0;
    const engine::ObjectTemplate* effectPrefab = nullptr;
    // Clip name played once per hand-out by id; empty for a silent effect.
    std::string soundEffect;

    int PoolID() const override { return effectID; }
    const engine::ObjectTemplate* PoolPrefab() const override { return effectPrefab; }

    // Reads the fields other than effectID; overrides call the base first.
    virtual void ReadFields(RecordReader& reader, const PrefabLibrary& prefabs);
};
