/*
 * Turns a tile of a room template into what stands on its cell. CreateObjectFromTile reads the
 * markers on the template's root through the probe and then records a spawn point, picks another
 * template, or places the template itself. Picks go through PlacePooled, while unmarked templates
 * are instantiated directly; both try the room's plain ground first and otherwise end in
 * InitializeGridComponents. BeginRoom and EndRoom bracket the building of a room, so its tiles
 * share one look-up of the managers and the chapter.
 */
#include "world/tiles/tile_resolver.h"

#include "core/chapter_type_flag.h"
#include "core/data/data_manager.h"
#include "core/data/enemy_database.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/chapter/chapter_type_names.h"
#include "world/chapter/played_chapter.h"
#include "world/exits/portal.h"
#include "world/features/chest.h"
#include "world/features/grid_feature.h"
#include "world/grid/grid.h"
#include "world/grid/grid_cover.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_tile.h"
#include "world/room/room_controller.h"
#include "world/room/secret_room_object_spawner.h"
#include "world/stage/room.h"
#include "world/themes/tile_theme_database.h"
#include "world/tiles/base_custom_tile.h"
#include "world/tiles/last_floor_query.h"
#include "world/tiles/plain_ground.h"
#include "world/tiles/room_ground.h"
#include "world/tiles/template_probe.h"
#include "world/tiles/tile_markers.h"

namespace {

bool IsLastFloorRoom(const RoomController* controller) {
    // A room without data counts as not last as well, so a portal there leads to the next floor.
    if (!controller || !controller->roomData || controller->roomData->RoomIndex < 0) return false;
    const ILastFloorQuery* query = Neighbour<ILastFloorQuery>();
    return query && query->IsLastFloor(controller->roomData->RoomIndex);
}

// Where a resolved template goes when it is plain ground: the room's ground, not the scene.
bool PlaceAsPlainGround(const engine::ObjectTemplate* prefab, Grid* targetGrid,
                        RoomController* controller) {
    // True means the cell is dealt with and the caller must not create an object; false means
    // nothing was touched. Without a controller there is no room to hold the ground.
    if (!controller) return false;
    const GroundLook* look = PlainGroundCatalog::Current().Find(prefab);
    if (!look) return false;
    RoomGround::Of(*controller).Place(*look, *targetGrid, controller);
    return true;
}

}  // namespace

void TileResolver::BeginRoom() {
    // The chapter is fixed from here until EndRoom, so a change in between does not reach the
    // room's remaining tiles.
    scope_.active = true;
    scope_.data = DataManager::TryGetInstance();
    scope_.pools = ObjectPoolManager::TryGetInstance();
    scope_.chapter = PlayedChapter();
}

void TileResolver::EndRoom() {
    // Replacing the whole scope keeps one room's cached pointers and chapter out of later calls.
    scope_ = RoomScope{};
}

DataManager* TileResolver::Data() {
    // A manager that was missing at BeginRoom is not remembered as missing: Instance() is asked on
    // each call instead.
    return scope_.active && scope_.data ? scope_.data : DataManager::Instance();
}

ObjectPoolManager* TileResolver::Pools() {
    return scope_.active && scope_.pools ? scope_.pools : ObjectPoolManager::Instance();
}

ChapterType TileResolver::Chapter() {
    return scope_.active ? scope_.chapter : PlayedChapter();
}

void TileResolver::CreateObjectFromTile(const BaseCustomTile* tile, Grid* targetGrid,
                                        RoomController* controller) {
    if (!tile || !targetGrid || !controller) return;
    const engine::ObjectTemplate* prefab = tile->GetPrefabToSpawn();
    if (!prefab) return;
    TemplateProbe& probe = TemplateProbe::Current();

    // The roll comes before anything is placed, and a value above the chance ends the tile. With a
    // chance of 0.25, a roll of 0.3 places nothing and 0.2 goes on. Templates picked by a spawner
    // go to PlacePooled and skip this roll.
    if (const Chest* chest = probe.RootComponent<Chest>(prefab))
        if (engine::Random::Value() > chest->SpawnChance()) return;

    engine::Transform* parent = &controller->transform();
    // The first marker that matches decides the tile and returns, so a marker template is not
    // itself put in the scene. Reordering these checks changes the result for a template that
    // carries two markers.
    if (const auto* spawner = probe.RootComponent<ChapterTileSpawner>(prefab)) {
        SpawnFromChapterSpawner(*spawner, targetGrid, parent, controller);
        return;
    }
    if (const auto* spawner = probe.RootComponent<ChapterGridFeatureSpawner>(prefab)) {
        SpawnFromFeatureSpawner(*spawner, targetGrid, parent, controller);
        return;
    }
    if (const auto* spawner = probe.RootComponent<SecretRoomObjectSpawner>(prefab)) {
        SpawnFromSecretRoomSpawner(*spawner, targetGrid, parent, controller);
        return;
    }
    if (probe.RootComponent<EnemySpawner>(prefab)) {
        DataManager* registry = Data();
        if (!registry || !registry->EnemyDB) return;
        std::vector<const EnemyData*> enemies = registry->EnemyDB->GetSpawnableEnemies(Chapter());
        // An empty list must return here, since the pick below would index into nothing.
        if (enemies.empty()) return;
        const EnemyData* pick = enemies[size_t(engine::Random::Range(0, int(enemies.size())))];
        // Only the kind and the position are recorded; no enemy is created while the tile is
        // resolved.
        controller->EnemySpawnDatas.emplace_back(static_cast<int32_t>(pick->enemyType),
                                                 targetGrid->vector3Pos());
        return;
    }
    if (probe.RootComponent<PlayerSpawner>(prefab)) {
        GameManager* game = GameManager::TryGetInstance();
        // Without a game manager the room still gets its player spawn point, for a Warrior.
        PlayerType player = game ? game->currentPlayerType : PlayerType::Warrior;
        controller->PlayerSpawnDatas.emplace_back(static_cast<int32_t>(player),
                                                  targetGrid->vector3Pos());
        return;
    }
    // A GridEntity that is not a character falls through and is placed like an ordinary object.
    // This has to come before the placement below, or the character itself would be instantiated
    // on the cell.
    if (const GridEntity* figure = probe.RootComponent<GridEntity>(prefab);
        figure && figure->IsCharacter()) {
        // A character drawn as a tile marks a spawn point of its own kind; other characters
        // place nothing.
        if (const auto* kind = probe.RootComponent<ISpawnPointCharacter>(prefab)) {
            auto& points = kind->SpawnSide() == ISpawnPointCharacter::Side::Player
                               ? controller->PlayerSpawnDatas
                               : controller->EnemySpawnDatas;
            points.emplace_back(kind->SpawnKindID(), targetGrid->vector3Pos());
        }
        return;
    }

    // No marker matched, so the template itself belongs on the cell. Plain ground is tried first
    // because it needs no scene object.
    if (PlaceAsPlainGround(prefab, targetGrid, controller)) return;
    engine::GameObject& instance =
        engine::Instantiate(*prefab, targetGrid->vector3Pos(), &controller->gameObject());
    InitializeGridComponents(instance, targetGrid, controller);
}

void TileResolver::SpawnFromChapterSpawner(const ChapterTileSpawner& spawner, Grid* targetGrid,
                                           engine::Transform* parent, RoomController* controller) {
    if (!targetGrid) return;
    ChapterType chapter = Chapter();
    // Missing room data does not stop the look-up; it continues with the Empty room type.
    RoomType roomType =
        controller && controller->roomData ? controller->roomData->roomType : RoomType::Empty;
    ChapterTypeWithFlag flag = ChapterTypeConverter::ChapterTypeToFlag(chapter);
    DataManager* registry = Data();
    const TileThemeDatabase* themes = registry ? registry->TileThemeDB.get() : nullptr;
    const engine::ObjectTemplate* prefab =
        themes ? themes->GetUniquePrefab(flag, roomType, spawner.objectType) : nullptr;
    // A missing theme prefab is logged with its cell, which stays unfilled, whereas the feature
    // spawner returns silently when it has nothing to place.
    if (!prefab) {
        engine::Log::Warning("[Spawn] prefab null | room=", EnumName(roomType),
                             " chap=", ChapterTypeName(chapter),
                             " type=", EnumName(spawner.objectType), " grid=(", targetGrid->x(),
                             ",", targetGrid->y(), ")");
        return;
    }
    PlacePooled(prefab, targetGrid, parent, controller);
}

void TileResolver::SpawnFromFeatureSpawner(const ChapterGridFeatureSpawner& spawner,
                                           Grid* targetGrid, engine::Transform* parent,
                                           RoomController* controller) {
    if (!targetGrid) return;
    DataManager* registry = Data();
    GridFeatureDatabase* database =
        registry ? registry->GetFeatureDB(spawner.gridFeatureType) : nullptr;
    if (!database) return;
    const std::vector<const engine::ObjectTemplate*>& features =
        database->GetFeaturesForChapter(Chapter());
    // A chapter that allows no feature of this kind leaves the cell as it is. The check also
    // protects the pick, which needs at least one entry.
    if (features.empty()) return;
    const engine::ObjectTemplate* pick =
        features[size_t(engine::Random::Range(0, int(features.size())))];
    PlacePooled(pick, targetGrid, parent, controller);
}

void TileResolver::SpawnFromSecretRoomSpawner(const SecretRoomObjectSpawner& spawner,
                                              Grid* targetGrid, engine::Transform* parent,
                                              RoomController* controller) {
    if (!targetGrid) return;
    const engine::ObjectTemplate* prefab = nullptr;
    // When the spawner yields no prefab, the cell gets nothing and no warning is written.
    if (spawner.TryGetRandomPrefab(prefab)) PlacePooled(prefab, targetGrid, parent, controller);
}

void TileResolver::PlacePooled(const engine::ObjectTemplate* prefab, Grid* targetGrid,
                               engine::Transform* parent, RoomController* controller) {
    if (!prefab) return;
    // This comes before the pool is asked, so a themed floor that is plain ground takes no pooled
    // instance.
    if (PlaceAsPlainGround(prefab, targetGrid, controller)) return;
    ObjectPoolManager* pools = Pools();
    engine::GameObject* instance =
        pools ? pools->Get(prefab, targetGrid->vector3Pos(), 0) : nullptr;
    if (!instance) return;
    // The pool is not told about the room, so the instance is hung under it here, before its grid
    // components are set up. The direct path passes the room to Instantiate instead.
    instance->transform().SetParent(parent, true);
    InitializeGridComponents(*instance, targetGrid, controller);
}

void TileResolver::InitializeGridComponents(engine::GameObject& instance, Grid* targetGrid,
                                            RoomController* roomController) {
    // A true result from Initialize is what lets a component be registered with the room; one that
    // was refused stays on its object but is unknown to the room. Tile, cover and feature are
    // checked independently, so one object may carry several of them.
    if (auto* tile = instance.GetComponent<GridTile>())
        if (tile->Initialize(targetGrid) && roomController) roomController->RegisterGridTile(tile);
    if (auto* cover = instance.GetComponent<GridCover>()) {
        if (cover->Initialize(targetGrid) && roomController)
            roomController->RegisterGridCover(cover);
        // Where an exit leads is settled whether or not it joined the cell.
        if (auto* portal = dynamic_cast<Portal*>(cover)) {
            // On a stage's last floor the portal gets ToNextStage. A room with index -1 fails the
            // last-floor test, so its portal gets ToNextFloor.
            portal->PortalInitialize(IsLastFloorRoom(roomController) ? PortalType::ToNextStage
                                                                     : PortalType::ToNextFloor);
            // An elevator is registered with the room even when Initialize refused it as a cover.
            if (auto* elevator = dynamic_cast<ElevatorPortal*>(portal))
                if (roomController) roomController->RegisterElevator(elevator);
        }
    }
    if (auto* feature = instance.GetComponent<GridFeature>())
        if (feature->Initialize(targetGrid) && roomController)
            roomController->RegisterGridFeature(feature);
}
