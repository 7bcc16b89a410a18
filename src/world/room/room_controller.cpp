/*
 * Builds a room from its tilemap layers, runs its fight and gives its spawned objects back to the
 * pool. Initialize binds the room data and empties the lists; GenerateRoomContents needs that data
 * and the layers found in Awake. ActivateRoom then either marks the room cleared or spawns
 * enemies, whose hooked deaths lower aliveEnemies_ until TryMarkCleared opens the elevators and
 * saves. DeactivateRoom unhooks and returns what was spawned, while isCleared_ survives it and
 * decides whether a later activation may fight again. Tiles, covers and features share
 * registered_, which keeps repeats out of their lists.
 */
#include "world/room/room_controller.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/data/enemy_database.h"
#include "core/data/enum_names.h"
#include "core/event_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tilemap/tilemap.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/exits/portal.h"
#include "world/features/grid_attachment.h"
#include "world/features/grid_feature.h"
#include "world/features/structural_link.h"
#include "world/grid/dir_util.h"
#include "world/grid/grid.h"
#include "world/grid/grid_cover.h"
#include "world/grid/grid_repository.h"
#include "world/grid/grid_tile.h"
#include "world/items/item_entity.h"
#include "world/room/room_enemy.h"
#include "world/room/room_tile_table.h"
#include "world/room/spawn_marker_overlay.h"
#include "world/stage/room.h"
#include "world/tiles/template_probe.h"
#include "world/tiles/tile_resolver.h"

namespace {

// Null when the child or its Tilemap is missing, so layers are tested before use.
engine::Tilemap* LayerOf(engine::GameObject& room, std::string_view name) {
    engine::GameObject* child = room.FindChild(name);
    return child ? child->GetComponent<engine::Tilemap>() : nullptr;
}

// The set holds plain addresses and spans several lists; an address already in it is refused,
// whichever list it went to.
template <class T>
bool AddOnce(std::vector<T*>& list, std::unordered_set<const void*>& registered, T* item) {
    if (!item || !registered.insert(item).second) return false;
    list.push_back(item);
    return true;
}

}  // namespace

void RoomController::Awake() {
    floorTilemap = LayerOf(gameObject(), "Floor");
    decoTileMap = LayerOf(gameObject(), "DecoFloor");
    objectTilemap = LayerOf(gameObject(), "Objects");
    attachmentTilemap = LayerOf(gameObject(), "Attachment");
}

void RoomController::Initialize(Room& data) {
    roomData = &data;
    isCleared_ = false;
    aliveEnemies_ = 0;
    // Unhooks before the list is cleared, because UnsubscribeEnemyDeath finds the hook through the
    // list. The handlers capture this controller and would otherwise stay on the enemies.
    for (SpawnedEnemy& entry : spawnedEnemies_)
        UnsubscribeEnemyDeath(entry.enemy);
    spawnedEnemies_.clear();
    summonedEnemies_.clear();
    spawnedItems_.clear();
    elevators_.clear();
    gridTiles_.clear();
    gridCovers_.clear();
    gridFeatures_.clear();
    registered_.clear();
    activated_ = false;
}

void RoomController::GenerateRoomContents() {
    if (!floorTilemap || !objectTilemap) return;
    const RoomTileTable* tiles = gameObject().GetComponent<RoomTileTable>();
    engine::CellBounds bounds = floorTilemap->cellBounds();
    engine::Vec3 origin = transform().position();
    // Set before the repository check, so the centre is known even when no contents can be built.
    // Halving as float keeps half cells: a width of 7 adds 3.5.
    trueCenterWorldPosition_ =
        origin + engine::Vec3(float(bounds.min.x) + float(bounds.size.x) * 0.5f,
                              float(bounds.min.y) + float(bounds.size.y) * 0.5f, 0);

    GridRepository* repository = GridRepository::TryGetInstance();
    TileResolver* resolver = TileResolver::TryGetInstance();
    if (!repository || !roomData) return;
    // Shifts layer coordinates so that the lower corner of the bounds lands on the room's grid
    // position. With gridPosition (20, 10) and min (-4, -3), base is (24, 13) and tile (-4, -3)
    // maps to cell (20, 10).
    engine::Int2 base = roomData->gridPosition - bounds.min;
    auto tileAt = [tiles](const engine::Tilemap* layer, engine::Int2 p) -> const BaseCustomTile* {
        if (!layer || !tiles) return nullptr;
        const engine::Tile* tile = layer->GetTile(p);
        return tile ? tiles->Find(*tile) : nullptr;
    };
    engine::Int2 end = bounds.end();
    // Without a resolver the three tile layers are skipped, but attachments are still placed
    // below.
    if (resolver) {
        resolver->BeginRoom();
        for (int y = bounds.min.y; y < end.y; ++y) {
            for (int x = bounds.min.x; x < end.x; ++x) {
                engine::Int2 p(x, y);
                Grid* cell = repository->GetGridAt(base + p);
                if (!cell) continue;
                // Within a cell the floor goes first, then decoration, then objects.
                for (const engine::Tilemap* layer : {floorTilemap, decoTileMap, objectTilemap})
                    if (const BaseCustomTile* tile = tileAt(layer, p))
                        resolver->CreateObjectFromTile(tile, cell, this);
            }
        }
        resolver->EndRoom();
    }
    // A pass of its own after EndRoom, so attachments are placed once the tiles of the whole room
    // have been handled.
    for (int y = bounds.min.y; y < end.y; ++y) {
        for (int x = bounds.min.x; x < end.x; ++x) {
            engine::Int2 p(x, y);
            Grid* cell = repository->GetGridAt(base + p);
            if (cell) ProcessAttachment(tileAt(attachmentTilemap, p), cell);
        }
    }
    // The layers served as the plan for the objects and are hidden once read.
    for (engine::Tilemap* layer : {floorTilemap, decoTileMap, objectTilemap, attachmentTilemap})
        if (layer) layer->SetLayerVisible(false);
    // Neighbouring features link up once everything of the room stands.
    for (StructuralLink* link : gameObject().GetComponentsInChildren<StructuralLink>(false))
        link->FindAndRegisterLinks();
    SpawnMarkerOverlay::Current().Add(*this);
}

void RoomController::OnDestroy() {
    // The Try lookups let destruction pass quietly when the runtime or the overlay does not exist.
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent())
        if (auto* overlay = runtime->TryService<SpawnMarkerOverlay>()) overlay->Remove(*this);
}

void RoomController::ProcessAttachment(const BaseCustomTile* tile, Grid* targetGrid) {
    if (!tile || !targetGrid) return;
    const engine::ObjectTemplate* prefab = tile->GetPrefabToSpawn();
    if (!prefab) return;
    // Only attachments belong on this layer; the probe tells without placing anything.
    const GridAttachment* sample = TemplateProbe::Current().RootComponent<GridAttachment>(prefab);
    if (!sample) return;
    // The offset moves only the world position: with (0, 1) the instance stands one unit above the
    // cell, yet it is still initialized with targetGrid itself.
    engine::Int2 offset = DirUtil::ToOffset(sample->spawnOffset);
    engine::Vec3 position =
        targetGrid->vector3Pos() + engine::Vec3(float(offset.x), float(offset.y), 0);
    engine::GameObject& instance = engine::Instantiate(*prefab, position, &gameObject());
    if (auto* attachment = instance.GetComponent<GridAttachment>())
        attachment->Initialize(targetGrid);
}

void RoomController::RegisterGridTile(GridTile* tile) {
    AddOnce(gridTiles_, registered_, tile);
}

void RoomController::RegisterGridCover(GridCover* cover) {
    AddOnce(gridCovers_, registered_, cover);
}

void RoomController::UnregisterGridCover(GridCover* cover) {
    // Erasing from registered_ doubles as the membership test, and lets the same cover be
    // registered again later.
    if (!cover || !registered_.erase(cover)) return;
    std::erase(gridCovers_, cover);
}

void RoomController::RegisterGridFeature(GridFeature* feature) {
    AddOnce(gridFeatures_, registered_, feature);
}

void RoomController::UnregisterGridFeature(GridFeature* feature) {
    if (!feature || !registered_.erase(feature)) return;
    std::erase(gridFeatures_, feature);
}

void RoomController::RegisterElevator(ElevatorPortal* elevatorPortal) {
    if (!elevatorPortal) return;
    elevators_.push_back(elevatorPortal);
    // An elevator that registers late takes on the present state of the room: open once cleared,
    // closed before.
    if (isCleared_)
        elevatorPortal->Open();
    else
        elevatorPortal->Close();
}

void RoomController::LockAllElevators(bool locked) {
    for (ElevatorPortal* elevator : elevators_) {
        if (locked)
            elevator->Close();
        else
            elevator->Open();
    }
}

void RoomController::OpenAllElevators() {
    for (ElevatorPortal* elevator : elevators_)
        elevator->Open();
}

// Clears without a victory: unlike TryMarkCleared it neither invokes onRoomCleared nor saves a
// checkpoint.
void RoomController::SetCleared() {
    isCleared_ = true;
    LockAllElevators(false);
}

void RoomController::ActivateRoom() {
    // Repeated calls do nothing until DeactivateRoom or Initialize resets the flag.
    if (activated_) return;
    activated_ = true;
    if (isCleared_) {
        LockAllElevators(false);
        return;
    }
    // The boot lobby opens without touching the music.
    if (IsEphemeralBootLobby()) {
        SetCleared();
        return;
    }
    RoomType kind = roomData ? roomData->roomType : RoomType::Lobby;
    // A combat room without enemy points would have no death to clear it, so it opens at once.
    // Missing room data counts as a lobby and ends here too.
    if (!IsCombatRoom(kind) || EnemySpawnDatas.empty()) {
        SetCleared();
        PlayRoomBGM(kind);
        return;
    }
    StartFight(kind);
}

void RoomController::StartFight(RoomType kind) {
    LockAllElevators(true);
    PlayRoomBGM(kind);

    const int points = int(EnemySpawnDatas.size());
    // Capped by the number of points: with 3 points, 3 are used.
    const int count = std::min(engine::Random::Range(4, 6), points);
    // Fisher-Yates over the point indices: no point gets two enemies.
    std::vector<int> order(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i)
        order[size_t(i)] = i;
    // Range must exclude its upper bound here: on the first pass k equals points, and order[k]
    // would lie past the end.
    for (int k = points; k >= 2; --k)
        std::swap(order[size_t(k - 1)], order[size_t(engine::Random::Range(0, k))]);

    // A missing database or pool only makes the loop skip its points; the room then ends up with
    // no live enemy and is cleared at the bottom.
    DataManager* registry = DataManager::Instance();
    const EnemyDatabase* enemies = registry ? registry->EnemyDB.get() : nullptr;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    GridRepository* cells = GridRepository::TryGetInstance();
    for (int i = 0; i < count; ++i) {
        const CharacterSpawnData& point = EnemySpawnDatas[size_t(order[size_t(i)])];
        const EnemyData* data = enemies ? enemies->GetEnemyByID(point.SpawnID) : nullptr;
        // A point with an unknown ID is skipped, not replaced, so fewer than count enemies may
        // appear.
        if (!data) {
            engine::Log::Warning("EnemyDatabase에 ID ", point.SpawnID, "가 등록되지 않았습니다.");
            continue;
        }
        engine::GameObject* object =
            pools ? pools->Get<EnemyData>(point.SpawnID, point.SpawnPos, 0) : nullptr;
        IRoomEnemy* enemy = object ? object->GetComponent<IRoomEnemy>() : nullptr;
        if (!enemy) continue;
        Grid* cell = cells ? cells->GetGridAt(point.SpawnPos) : nullptr;
        // An enemy that could not take its cells would never die and never let the room
        // clear: it goes back uncounted.
        if (!enemy->InitializeOnCell(cell)) {
            pools->Return(object);
            continue;
        }
        enemy->MarkRoomSpawned(*data);
        // Comes after InitializeOnCell, because registration asks whether the enemy is already
        // dead and counts only a living one.
        RegisterSpawnedEnemy(enemy);
    }
    // Registration does not announce the count, so it is raised once here for the whole group.
    RaiseEnemyCountChanged();
    // Every spawned enemy dead on arrival (or none spawned): cleared without a fight's end.
    if (aliveEnemies_ == 0) SetCleared();
}

void RoomController::RegisterSpawnedEnemy(IRoomEnemy* enemy) {
    if (!enemy || FindSpawned(enemy)) return;
    // Stored before the dead check, so that DeactivateRoom also gives back an enemy that arrived
    // dead. SubscribeEnemyDeath needs the entry in place as well, since it looks it up. The Ref
    // tells later whether the object behind the plain interface pointer still exists.
    spawnedEnemies_.push_back({enemy, engine::Ref(&enemy->EnemyComponent()), {}});
    if (enemy->IsDeadEnemy()) return;
    ++aliveEnemies_;
    SubscribeEnemyDeath(enemy);
}

// Summoned enemies are neither counted nor hooked, so they do not hold back clearing; they are
// listed only to be given back on deactivation.
void RoomController::RegisterSummonedEnemy(engine::GameObject& enemy) {
    for (const engine::Ref<engine::GameObject>& listed : summonedEnemies_)
        if (listed.get() == &enemy) return;
    summonedEnemies_.emplace_back(&enemy);
}

// Skips entries whose object is gone, so the enemy of a returned entry can be used. The pointer
// leads into the vector and must not be kept across a change of the list.
RoomController::SpawnedEnemy* RoomController::FindSpawned(const IRoomEnemy* enemy) {
    for (SpawnedEnemy& entry : spawnedEnemies_)
        if (entry.enemy == enemy && entry.life) return &entry;
    return nullptr;
}

void RoomController::SubscribeEnemyDeath(IRoomEnemy* enemy) {
    SpawnedEnemy* entry = FindSpawned(enemy);
    if (!entry || entry->deathHook != engine::HandlerId::None) return;
    engine::Delegate<void()>* died = enemy->DeathEvent();
    if (!died) return;
    // Captures the enemy rather than the entry, whose address may change when the vector grows. An
    // entry without a hook is ignored, so one death is not counted twice.
    entry->deathHook = died->Add([this, enemy] {
        SpawnedEnemy* hooked = FindSpawned(enemy);
        if (!hooked || hooked->deathHook == engine::HandlerId::None) return;
        // Lowered before unsubscribing, which announces the count. With two enemies alive the
        // first death announces 1, the second 0, and only then does TryMarkCleared go through.
        aliveEnemies_ = std::max(0, aliveEnemies_ - 1);
        UnsubscribeEnemyDeath(enemy);
        TryMarkCleared();
    });
}

void RoomController::UnsubscribeEnemyDeath(IRoomEnemy* enemy) {
    SpawnedEnemy* entry = FindSpawned(enemy);
    if (!entry) return;
    engine::Delegate<void()>* died = enemy->DeathEvent();
    if (!died) return;
    if (entry->deathHook != engine::HandlerId::None) {
        died->Remove(entry->deathHook);
        entry->deathHook = engine::HandlerId::None;
    }
    // Raised even when there was no hook to remove; only a missing entry or death event returns
    // earlier.
    RaiseEnemyCountChanged();
}

void RoomController::RaiseEnemyCountChanged() const {
    if (EventManager* events = EventManager::TryGetInstance())
        events->OnEnemyCountChanged.Invoke(aliveEnemies_);
}

void RoomController::TryMarkCleared() {
    if (isCleared_ || aliveEnemies_ > 0) return;
    // Set before the callbacks, so a nested call returns at once. The elevators are open by the
    // time listeners run, and the checkpoint is written after them.
    isCleared_ = true;
    OpenAllElevators();
    onRoomCleared.Invoke();
    const bool boss = roomData && roomData->roomType == RoomType::Boss;
    if (SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, boss);
}

// Repeats neither the event nor the checkpoint; a later ActivateRoom sees the flag and starts no
// fight.
void RoomController::RestoreClearedStateFromSave() {
    isCleared_ = true;
    OpenAllElevators();
}

void RoomController::DeactivateRoom() {
    // Unhooks before anything goes back to the pool, so a returned enemy no longer reports its
    // death to this room.
    for (SpawnedEnemy& entry : spawnedEnemies_)
        if (entry.life) UnsubscribeEnemyDeath(entry.enemy);
    ObjectPoolManager* pools = ObjectPoolManager::TryGetInstance();
    // Objects that are gone or already inactive are passed over, which keeps one returned earlier
    // from being returned twice.
    auto giveBack = [pools](engine::GameObject* object) {
        if (pools && object && object->activeSelf()) pools->Return(object);
    };
    for (SpawnedEnemy& entry : spawnedEnemies_)
        if (entry.life) giveBack(&entry.life->gameObject());
    for (engine::Ref<engine::GameObject>& summoned : summonedEnemies_)
        giveBack(summoned.get());
    for (SpawnedItem& entry : spawnedItems_)
        if (entry.life) giveBack(&entry.life->gameObject());
    spawnedItems_.clear();
    spawnedEnemies_.clear();
    summonedEnemies_.clear();
    aliveEnemies_ = 0;
    // Allows another activation. isCleared_ is left alone, so an uncleared combat room fights anew
    // while a cleared one just opens.
    activated_ = false;
}

void RoomController::RegisterSpawnedItem(ItemEntity* item) {
    if (!item) return;
    // An entry whose object is gone does not count as a repeat, even if a new item has the same
    // address.
    for (const SpawnedItem& entry : spawnedItems_)
        if (entry.item == item && entry.life) return;
    spawnedItems_.push_back({item, engine::Ref<engine::Component>(item)});
    // Only an item that already has a cell joins the covers.
    if (item->thisGrid()) RegisterGridCover(item);
}

void RoomController::UnregisterSpawnedItem(ItemEntity* item) {
    if (!item) return;
    // Does nothing for an item that never joined the covers, so no check is needed here.
    UnregisterGridCover(item);
    std::erase_if(spawnedItems_, [item](const SpawnedItem& entry) { return entry.item == item; });
}

void RoomController::CleanupGridRefs() {
    for (GridTile* tile : gridTiles_)
        if (tile) tile->GridClear();
    for (GridCover* cover : gridCovers_)
        if (cover) cover->GridClear();
    for (GridFeature* feature : gridFeatures_)
        if (feature) feature->GridClear();
    gridTiles_.clear();
    gridCovers_.clear();
    gridFeatures_.clear();
    // Must be emptied along with the lists, or AddOnce would refuse the same objects later.
    registered_.clear();
}

// The pointer leads into PlayerSpawnDatas and holds only while that list is unchanged; an index
// out of range gives null.
const CharacterSpawnData* RoomController::GetPlayerSpawnData(int playerIndex) const {
    if (playerIndex < 0 || playerIndex >= int(PlayerSpawnDatas.size())) return nullptr;
    return &PlayerSpawnDatas[size_t(playerIndex)];
}

// Walkability is asked at the time of the call, so the list is a snapshot.
std::vector<GridTile*> RoomController::GetWalkableGridTiles() const {
    std::vector<GridTile*> walkable;
    for (GridTile* tile : gridTiles_)
        if (tile && tile->IsWalkable()) walkable.push_back(tile);
    return walkable;
}

bool RoomController::IsEphemeralBootLobby() const {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    // A missing save manager or missing meta data counts as no run in progress.
    bool runInProgress = save && save->Meta() && save->Meta()->runInProgress;
    return !runInProgress && roomData && roomData->roomType == RoomType::Lobby;
}

bool RoomController::IsCombatRoom(RoomType t) {
    return t == RoomType::CombatNoSecret || t == RoomType::CombatWithSecret || t == RoomType::Boss;
}

void RoomController::PlayRoomBGM(RoomType roomType) {
    // Without a sound manager nothing is played or logged.
    ISoundManager* sound = Neighbour<ISoundManager>();
    if (!sound) return;
    switch (roomType) {
        case RoomType::CombatNoSecret:
        case RoomType::CombatWithSecret:
        case RoomType::Boss:
            sound->PlayDefaultBGM();
            engine::Log::Info("[RoomController] 기본 전투 BGM 재생");
            break;
        case RoomType::Blessing:
            sound->PlayBlessingBGM();
            engine::Log::Info("[RoomController] 축복방 BGM 재생");
            break;
        case RoomType::Shop:
            sound->PlayShopBGM();
            engine::Log::Info("[RoomController] 상점 BGM 재생");
            break;
        case RoomType::Pot:
            sound->PlayPotRoomBGM();
            engine::Log::Info("[RoomController] 항아리 방 BGM 재생");
            break;
        // Other kinds leave the current music as it is.
        default:
            engine::Log::Info("[RoomController] ", EnumName(roomType), " - 기본 BGM 유지");
            break;
    }
}
