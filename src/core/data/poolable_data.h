#pragma once

namespace engine {
class ObjectTemplate;
}

// A data record whose scene object the pools can hand out by id.
class IPoolableData {
  public:
    virtual ~IPoolableData() = default;
    // The id the record is found by in its database.
    virtual int PoolID() const = 0;
    // The template to instantiate; null when the record has none.
    virtual const engine::ObjectTemplate* PoolPrefab() const = 0;
};
