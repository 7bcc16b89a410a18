#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/data_manager.h"
#include "core/data/enemy_database.h"
#include "core/data/prefab_library.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/template_library.h"
#include "engine/util/log.h"
#include "tests/world/support/world_fixture.h"
#include "world/exits/portal.h"
#include "world/features/chest.h"
#include "world/features/grid_feature.h"
#include "world/features/pot.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"
#include "world/themes/tile_theme_database.h"
#include "world/themes/world_data_hooks.h"
#include "world/tiles/base_custom_tile.h"
#include "world/tiles/tile_components.h"
#include "world/tiles/tile_resolver.h"

namespace world_testing {

// A world of bare cells (no ground yet) with the managers the resolver talks to: the data
// registry, the pools and the resolver itself; a combat room on floor 0 at the origin; and
// templates built from JSON with the world's component kinds.
class TileTest : public WorldTest {
  protected:
    TileTest() {
        engine::ComponentFactory& factory = prefabs.factory();
        RegisterTileComponents(factory);
        factory.Register<Floor>("Floor");
        factory.Register<GridFeature>("GridFeature");
        factory.Register<Pot>("Pot");
        factory.Register<Chest>("Chest");
        factory.Register<Portal>("Portal");
        factory.Register<ElevatorPortal>("ElevatorPortal");
        InstallWorldDataHooks();
        store->Initialize(GridArray(12, 12));
        data.EnemyDB = std::make_shared<EnemyDatabase>();
        controller.Initialize(room);
    }

    // A template from its JSON description, added to the library.
    const engine::ObjectTemplate* Template(const std::string& json) {
        auto built = engine::TemplateFromJson(engine::Json::parse(json), prefabs.factory(), "test");
        EXPECT_TRUE(built) << (built ? "" : built.error().message);
        return built ? prefabs.Add(std::move(built).value()) : nullptr;
    }
    // A template whose root carries the listed components, e.g. R"({"type": "Pot"})".
    const engine::ObjectTemplate* WithComponents(const std::string& name,
                                                 const std::string& components) {
        return Template(R"({"name": ")" + name + R"(", "components": [)" + components + "]}");
    }

    void Resolve(const engine::ObjectTemplate* prefab, int x, int y) {
        BaseCustomTile tile(prefab);
        resolver.CreateObjectFromTile(&tile, At(x, y), &controller);
    }

    // The registry's lookups, after the databases were set.
    void StartData() { data.DataCachingStart(); }

    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary& prefabs = PrefabLibrary::Current();
    DataManager& data = runtime.CreateGameObject("DataManager").AddComponent<DataManager>();
    ObjectPoolManager& pools =
        runtime.CreateGameObject("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    TileResolver& resolver = runtime.CreateGameObject("TileResolver").AddComponent<TileResolver>();
    Room room{{0, 0}, RoomType::CombatNoSecret, 12, 0, 0};
    RoomController& controller = runtime.CreateGameObject("Room").AddComponent<RoomController>();
};

}  // namespace world_testing
