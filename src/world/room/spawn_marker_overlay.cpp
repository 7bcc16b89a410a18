/*
 * Draws a still sprite on every spawn point of the activated rooms, from the sprite system's
 * underlay event. The list holds plain pointers to rooms it does not own, so a room has to be
 * removed before it is destroyed.
 */
#include "world/room/spawn_marker_overlay.h"

#include <algorithm>

#include "engine/render/sorted_renderer.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_renderer.h"
#include "world/room/room_controller.h"
#include "world/tiles/ground_draw_system.h"

SpawnMarkerOverlay::SpawnMarkerOverlay(engine::Runtime& runtime) {
    // The ground draws first: underlay handlers run in the order they were attached.
    runtime.Service<GroundDrawSystem>();
    auto& sprites = runtime.Service<engine::SpriteDrawSystem>();
    underlay_ = engine::Subscription::Attach(
        sprites.onDrawUnderlay, [this](const engine::DrawContext& context) { Draw(context); });
}

void SpawnMarkerOverlay::Add(RoomController& room) {
    // Adding a room twice has no effect; a second entry would draw its markers twice.
    if (std::find(rooms_.begin(), rooms_.end(), &room) == rooms_.end()) rooms_.push_back(&room);
}

void SpawnMarkerOverlay::Remove(RoomController& room) {
    std::erase(rooms_, &room);
}

void SpawnMarkerOverlay::Draw(const engine::DrawContext& context) {
    if (!enabled) return;
    for (RoomController* room : rooms_) {
        // Rooms stay listed while they are inactive, so entering or leaving one needs no Add or
        // Remove, just its activated flag.
        if (!room->activated()) continue;
        const engine::SpriteLook& player = context.system.ResolveLook(kPlayerSpawnSprite);
        const engine::SpriteLook& enemy = context.system.ResolveLook(kEnemySpawnSprite);
        for (const CharacterSpawnData& spawn : room->PlayerSpawnDatas)
            engine::SpriteRenderer::DrawStill(context, player, spawn.SpawnPos, {1, 1},
                                              engine::Color::White());
        for (const CharacterSpawnData& spawn : room->EnemySpawnDatas)
            engine::SpriteRenderer::DrawStill(context, enemy, spawn.SpawnPos, {1, 1},
                                              engine::Color::White());
    }
}
