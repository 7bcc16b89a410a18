/*
 * Keeps a list of room grounds and draws them all from one subscription to the sprite pass's
 * underlay, summing what each one drew.
 */
#include "world/tiles/ground_draw_system.h"

#include <algorithm>

#include "engine/render/sprite_draw_system.h"
#include "world/tiles/room_ground.h"

GroundDrawSystem::GroundDrawSystem(engine::Runtime& runtime) {
    auto& sprites = runtime.Service<engine::SpriteDrawSystem>();
    underlay_ = engine::Subscription::Attach(
        sprites.onDrawUnderlay, [this](const engine::DrawContext& context) { Draw(context); });
}

void GroundDrawSystem::Add(RoomGround& ground) {
    // A ground already in the list is not added again, or it would be drawn and counted twice per
    // frame.
    if (std::find(grounds_.begin(), grounds_.end(), &ground) == grounds_.end())
        grounds_.push_back(&ground);
}

void GroundDrawSystem::Remove(RoomGround& ground) {
    std::erase(grounds_, &ground);
}

void GroundDrawSystem::Draw(const engine::DrawContext& context) {
    lastFrameDrawn_ = 0;
    for (RoomGround* ground : grounds_) {
        ground->Draw(context);
        lastFrameDrawn_ += ground->lastDrawn();
    }
}
