#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/util/delegate.h"

namespace engine {
struct DrawContext;
}
class RoomGround;

// Draws the plain ground of every active room (see RoomGround) in the sprite pass's
// underlay: after the screen is cleared and before any sprite, so everything placed on the
// ground draws over it. Rooms draw in the order they became active.
class GroundDrawSystem : public engine::RuntimeService {
  public:
    explicit GroundDrawSystem(engine::Runtime& runtime);

    static GroundDrawSystem& Current() {
        return engine::Runtime::Current().Service<GroundDrawSystem>();
    }

    // Called by RoomGround as it becomes enabled-and-active and stops.
    void Add(RoomGround& ground);
    void Remove(RoomGround& ground);

    // Ground pieces drawn in the last frame, over every room.
    size_t lastFrameDrawn() const { return lastFrameDrawn_; }

  private:
    void Draw(const engine::DrawContext& context);

    std::vector<RoomGround*> grounds_;
    size_t lastFrameDrawn_ = 0;
    engine::Subscription underlay_;
};
