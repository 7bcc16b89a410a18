// The trigger pass over a room of moving colliders: the per-frame cost of engine physics.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/null/null_platform.h"

namespace {

using namespace engine;

class CountingListener : public Component, public TriggerListener2D {
  public:
    int64_t events = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerStay2D(Collider2D&) override { ++events; }
    void OnTriggerExit2D(Collider2D*) override { ++events; }
};

// Something to walk past when looking for listeners, as on a real character.
class Filler : public Component {};

// Colliders wandering in a square room, bouncing off its walls, about one per
// `cellsPerCollider` cells: boxes of 0.8 (characters, pickups) and circles of 0.35
// (projectiles), every other one listening, like a busy fight.
struct Room {
    struct Mover {
        Transform* transform;
        Vec2 velocity;
    };

    explicit Room(int count, float cellsPerCollider = 3.0f) {
        float side = std::sqrt(float(count) * cellsPerCollider);
        half = side / 2;
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> where(-half, half);
        std::uniform_real_distribution<float> speed(-4.0f, 4.0f);
        for (int i = 0; i < count; ++i) {
            GameObject& go = runtime.CreateGameObject("mover");
            go.transform().SetPosition({where(rng), where(rng), 0});
            go.SetLayer(i % 4);
            if (i % 3 == 0)
                go.AddComponent<CircleCollider2D>(0.35f);
            else
                go.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
            if (i % 2 == 0) go.AddComponent<CountingListener>();
            go.AddComponent<Filler>();
            go.AddComponent<Filler>();
            movers.push_back({&go.transform(), {speed(rng), speed(rng)}});
        }
        world.SetLayerCollision(2, 3, false);
    }

    void Step(float dt) {
        for (Mover& m : movers) {
            Vec3 p = m.transform->position();
            p.x += m.velocity.x * dt;
            p.y += m.velocity.y * dt;
            if (p.x < -half || p.x > half) m.velocity.x = -m.velocity.x;
            if (p.y < -half || p.y > half) m.velocity.y = -m.velocity.y;
            m.transform->SetPosition(p);
        }
    }

    NullPlatform platform;
    Runtime runtime{platform};
    PhysicsWorld& world = runtime.Service<PhysicsWorld>();
    std::vector<Mover> movers;
    float half = 0;
};

void BM_TriggerPassMoving(benchmark::State& state) {
    Room room(int(state.range(0)));
    for (auto _ : state) {
        room.Step(1.0f / 64);
        room.world.RunContactPass();
    }
    state.counters["contacts"] = double(room.world.Contacts().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TriggerPassMoving)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same room with a few room-sized zones (message triggers, area effects) on top.
void BM_TriggerPassMovingWithZones(benchmark::State& state) {
    Room room(500);
    for (int i = 0; i < 4; ++i) {
        GameObject& zone = room.runtime.CreateGameObject("zone");
        zone.AddComponent<BoxCollider2D>(Vec2{room.half, room.half});
        zone.AddComponent<CountingListener>();
    }
    for (auto _ : state) {
        room.Step(1.0f / 64);
        room.world.RunContactPass();
    }
    state.counters["contacts"] = double(room.world.Contacts().size());
}
BENCHMARK(BM_TriggerPassMovingWithZones)->Unit(benchmark::kMicrosecond);

// Area damage: one circle query per iteration among 500 colliders.
void BM_OverlapCircle(benchmark::State& state) {
    Room room(500);
    float x = 0;
    for (auto _ : state) {
        x = x > room.half ? -room.half : x + 0.37f;
        benchmark::DoNotOptimize(room.world.OverlapCircle({x, 0}, 1.5f));
    }
}
BENCHMARK(BM_OverlapCircle)->Unit(benchmark::kMicrosecond);

}  // namespace
