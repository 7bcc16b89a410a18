#pragma once

#include "engine/core/component.h"

namespace engine {
class ObjectTemplate;
}

// Put by the pools on every instance they hand out: the template whose pool the instance
// belongs to.
class PoolKeyHolder : public engine::Component {
  public:
    const engine::ObjectTemplate* PrefabKey = nullptr;

    // Whether the instance is waiting in its pool's queue. Kept on the instance rather
    // than looked up in the queue, so Return can refuse a second return at once.
    bool idleInPool() const { return idleInPool_; }

  private:
    friend class ObjectPoolManager;
    bool idleInPool_ = false;
};
