/*
 * Builds a stage in two ways. The saved build sizes the grid, resets the cell store, reconciles
 * the saved records with the stage's sequence, places the floors and writes a checkpoint, while
 * the ephemeral build goes straight to placing random rooms. Both share the floor layout, the side
 * rooms and the final OnMapGenerated call, and both place a room through PlaceRoom. The current
 * stage is set before any room is placed, because room lookups and IsLastFloor read it during the
 * build. Clear tears down the instances first and then drops the Room objects that refer to them.
 */
#include "world/stage/stage_generator.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/data/enum_names.h"
#include "core/event_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/save/progress_save.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "world/chapter/chapter_type_names.h"
#include "world/chapter/played_chapter.h"
#include "world/grid/grid_repository.h"
#include "world/room/room_controller.h"
#include "world/stage/room_database.h"

namespace {

// Tests run left to right, so a null entry or an entry without a template is refused before
// valid() is called on it.
bool Usable(const RoomPrefabEntry* entry) {
    return entry && entry->prefab && entry->prefab->valid();
}

// Null when no DataManager runs; callers treat that like a database without a matching room.
RoomDatabase* Rooms() {
    DataManager* data = DataManager::TryGetInstance();
    return data ? data->RoomDB.get() : nullptr;
}

// Returns the first match, so a second record for the same stage and floor is ignored. The pointer
// goes into the vector and dies with the next push_back or erase.
RoomMinimalSave* FindRecord(std::vector<RoomMinimalSave>& rooms, int stageNumber, int floor) {
    for (RoomMinimalSave& record : rooms)
        if (record.stageNumber == stageNumber && record.floorIndex == floor) return &record;
    return nullptr;
}

}  // namespace

void StageGenerator::OnSingletonAwake() {
    GameServices& services = GameServices::Current();
    services.Provide<IStageGenerator>(*this, *this);
    services.Provide<IChapterStageBuilder>(*this, *this);
    services.Provide<ILastFloorQuery>(*this, *this);
}

void StageGenerator::OnSingletonDestroy() {
    // At shutdown the runtime may be gone already; the services are withdrawn only while one is
    // still current.
    if (engine::Runtime::TryCurrent()) {
        GameServices& services = GameServices::Current();
        services.Withdraw<IStageGenerator>(*this);
        services.Withdraw<IChapterStageBuilder>(*this);
        services.Withdraw<ILastFloorQuery>(*this);
    }
}

// Rounds up to whole rooms with a minimum of one: 81 gives (81 + 79) / 80 = 2 rooms, so 160; 80
// stays 80; 0 and negative values give 80.
int StageGenerator::EnsureRoomAlignedSize(int rawValue) {
    int value = std::max(rawValue, 0);
    return std::max(1, (value + ROOM_SIZE - 1) / ROOM_SIZE) * ROOM_SIZE;
}

// Only the width grows to fit the floors; the height is just aligned, since it fixes how many
// floors stack in one column. At 800 x 400 there are 5 rows, so 45 floors fill 9 columns and need
// (9 + 2) * 80 = 880 cells of width.
bool StageGenerator::EnsureWorldGridReady(const StageData& stageData) {
    int width = EnsureRoomAlignedSize(worldGridSize.x);
    int height = EnsureRoomAlignedSize(worldGridSize.y);
    int floors = int(stageData.roomSequence.size());
    if (floors > 0) {
        int rows = std::max(1, height / ROOM_SIZE);
        int floorColumns = (floors + rows - 1) / rows;
        // Two more columns than the floors fill: the side rooms sit in the last two columns
        // of row 0, and a floor sharing their quadrant would be built over.
        int needed = EnsureRoomAlignedSize((floorColumns + 2) * ROOM_SIZE);
        width = std::max(width, needed);
    }
    // Written back before the repository is looked up, because the quadrant calculations read this
    // member and must agree with the size passed to ResetUsedAreas.
    worldGridSize = {width, height};

    GridRepository* repository = GridRepository::TryGetInstance();
    if (!repository) {
        engine::Log::Error(
            "[StageGenerator] GridRepository instance not found. Unable to initialize world grid.");
        return false;
    }
    // Has to run before any room is placed: PlaceRoom marks its area in the store that is reset
    // here.
    repository->ResetUsedAreas(width, height);
    engine::Log::Debug("[StageGenerator] Initialized grid repository to ", width, "x", height,
                       " cells.");
    return true;
}

// Leaves one usable record per floor of this stage and drops those beyond its length; records of
// other stages are untouched. Returns whether the list was altered, which the build passes on to
// the checkpoint.
bool StageGenerator::MergeRoomsWithStage(std::vector<RoomMinimalSave>& rooms,
                                         const StageData& stageData) {
    bool changed = false;
    int stage = stageData.stageNumber;
    int floors = int(stageData.roomSequence.size());
    for (int i = 0; i < floors; ++i) {
        RoomType type = stageData.roomSequence[size_t(i)];
        if (RoomMinimalSave* record = FindRecord(rooms, stage, i)) {
            // Only the kind is corrected. The remembered template name stays, and
            // InstantiateFromSaveOrRandom rejects it later if its entry is of another kind.
            if (record->type != type) {
                record->type = type;
                changed = true;
            }
        } else {
            // The empty name means that no template has been chosen yet, so the floor gets a
            // random one when it is placed.
            rooms.push_back(RoomMinimalSave{i, type, "", stage});
            changed = true;
        }
    }
    // Walks from the back so that an erase shifts only records already looked at. The decrement
    // inside the test lets the unsigned index reach 0 and stop there, and an empty list never
    // enters the loop.
    for (size_t k = rooms.size(); k-- > 0;) {
        const RoomMinimalSave& record = rooms[k];
        if (record.stageNumber == stage && (record.floorIndex < 0 || record.floorIndex >= floors)) {
            rooms.erase(rooms.begin() + std::ptrdiff_t(k));
            changed = true;
        }
    }
    return changed;
}

// Fills a column from row 0 upwards before moving to the next: with 5 rows, floor 7 lands in
// column 7 / 5 = 1, row 7 % 5 = 2. An index past the capacity gets the last slot and a negative
// one the first.
engine::Int2 StageGenerator::CalculateQuadrantPositionForFloor(int floorIndex) const {
    int rows = QuadrantHeight();
    int cols = QuadrantWidth();
    int capacity = rows * cols;
    if (capacity <= 0) {
        engine::Log::Error("[Stage] Invalid world grid configuration. Falling back to origin.");
        return {0, 0};
    }
    int i = floorIndex;
    if (i >= capacity) {
        engine::Log::Error("[Stage] Floor index ", i, " exceeds grid capacity ", capacity, ". ",
                           "Clamping to the last available slot.");
        i = capacity - 1;
    }
    i = std::max(i, 0);
    return {std::clamp(i / rows, 0, cols - 1), std::clamp(i % rows, 0, rows - 1)};
}

// Falls back to the builder's own list when there is no save manager or it has no progress.
// Callers get a reference, so what they add or change goes straight into the saved progress.
std::vector<RoomMinimalSave>& StageGenerator::SavedRooms() {
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        if (ProgressSave* progress = save->Progress()) return progress->rooms;
    return unsavedRooms_;
}

// The entry must have passed Usable, as its template is dereferenced unchecked.
void StageGenerator::PlaceRoom(Room& room, const RoomPrefabEntry& entry, const std::string& name) {
    room.SetSourceEntry(&entry);
    if (auto* repository = GridRepository::TryGetInstance())
        repository->MarkAreaInUse(room.gridPosition, ROOM_SIZE);
    engine::Vec3 position(float(room.gridPosition.x), float(room.gridPosition.y), 0);
    engine::GameObject& instance = engine::Instantiate(*entry.prefab, position);
    instance.SetName(name);
    // The room must know its instance before the controller starts, so that lookups made while
    // contents are generated already find it.
    room.instantiatedRoom = engine::Ref(instance);
    // Initialize hands the controller its room and so comes before the contents. A template
    // without a RoomController is still placed, just without generated contents.
    if (auto* controller = instance.GetComponent<RoomController>()) {
        controller->Initialize(room);
        controller->GenerateRoomContents();
    }
}

// Returns true only when a newly chosen template name was written into the record, so reusing a
// remembered room asks for no save.
bool StageGenerator::InstantiateFromSaveOrRandom(Room& room) {
    if (room.roomType == RoomType::Empty) return false;
    int stage = currentStageData_ ? currentStageData_->stageNumber : 0;
    std::vector<RoomMinimalSave>& saved = SavedRooms();
    RoomMinimalSave* record = FindRecord(saved, stage, room.floor);
    // A saved build has merged the records beforehand, so this covers a call made on its own. The
    // pointer is taken after the push_back, which may move the whole vector.
    if (!record) {
        saved.push_back(RoomMinimalSave{room.floor, room.roomType, "", stage});
        record = &saved.back();
    }
    RoomDatabase* database = Rooms();
    ChapterType chapter = PlayedChapter();
    bool changed = false;
    const RoomPrefabEntry* entry = nullptr;
    if (!record->prefabName.empty() && database) {
        entry = database->GetEntryByPrefabName(record->prefabName);
        if (!entry)
            engine::Log::Warning("[Stage] Missing saved prefab '", record->prefabName,
                                 "'. Fallback random.");
    }
    // A remembered room is reused only where it still fits: the floor's kind may have changed
    // (a new sequence after a defeat) or the run may be in another chapter by now.
    bool fits = Usable(entry) && entry->roomType == room.roomType &&
                (entry->chapter == 0 || entry->chapter == static_cast<int>(chapter));
    // Also the normal path for a floor with no name yet. If floor 2 remembers a Shop template but
    // the sequence now says Blessing, a new Blessing entry is drawn; an entry with chapter 0 fits
    // in any chapter.
    if (!fits) {
        engine::Log::Warning("[Stage] Saved prefab '", record->prefabName,
                             "' invalid (stage=", stage, ", floor=", room.floor,
                             "). Fallback random.");
        entry = database ? database->GetRandomRoomEntry(chapter, room.roomType) : nullptr;
        if (!entry) {
            engine::Log::Error("[Stage] No valid prefab to instantiate (roomType=",
                               EnumName(room.roomType), "). Skip.");
            return false;
        }
        // An entry whose template is not valid is not remembered; the check below then leaves the
        // room without an instance.
        if (Usable(entry)) {
            record->prefabName = entry->prefabName;
            changed = true;
        }
    }
    if (!Usable(entry)) {
        engine::Log::Error("[Stage] No valid prefab to instantiate (roomType=",
                           EnumName(room.roomType), "). Skip.");
        return changed;
    }
    PlaceRoom(room, *entry,
              "[" + entry->prefabName + "] Floor(" + std::to_string(room.floor) + ") - " +
                  EnumName(room.roomType));
    return changed;
}

void StageGenerator::LayOutFloors(const StageData& stageData,
                                  const std::function<void(Room&)>& place) {
    int floors = int(stageData.roomSequence.size());
    int capacity = QuadrantWidth() * QuadrantHeight();
    // A saved build has widened the grid by now, so this concerns mainly the ephemeral build,
    // which takes the size as it stands. With 2 columns of 5 rows, floors 9, 10 and 11 all land in
    // column 1, row 4.
    if (capacity < floors)
        engine::Log::Warning("[Stage] Stage requires ", floors, " rooms but grid capacity is ",
                             capacity, ". ", "Excess rooms will share the last slot.");
    for (int i = 0; i < floors; ++i) {
        // The room joins the list before it is filled, so GetRoom(i) finds it during its own
        // setup. Rooms are held by pointer, which keeps references to them valid while the vector
        // grows.
        rooms_.push_back(std::make_unique<Room>(CalculateQuadrantPositionForFloor(i),
                                                stageData.roomSequence[size_t(i)], ROOM_SIZE, i,
                                                i));
        place(*rooms_.back());
    }
}

void StageGenerator::BuildStageFromSave(const StageData& stageData) {
    BuildStageFromSave(&stageData);
}

void StageGenerator::BuildStageFromSave(const StageData* stageData) {
    if (!stageData) {
        engine::Log::Error("[StageGenerator] Cannot build stage: stage data is null.");
        return;
    }
    currentStageData_ = *stageData;
    rooms_.clear();
    if (!EnsureWorldGridReady(*stageData)) return;

    bool changed = MergeRoomsWithStage(SavedRooms(), *stageData);
    // The |= always evaluates its right side, so every floor is instantiated; a short-circuiting
    // || would stop placing rooms after the first change.
    LayOutFloors(*stageData, [&](Room& room) { changed |= InstantiateFromSaveOrRandom(room); });
    // Comes after the layout so that the names just chosen are in the records when the checkpoint
    // is taken.
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::MetaOnly, changed);
    EnsureSecretExtraRoomsBuilt(*stageData);
    // Invoked last, when the floors and both side rooms can be looked up.
    if (auto* events = EventManager::TryGetInstance()) events->OnMapGenerated.Invoke();
}

void StageGenerator::BuildEphemeralStage(const StageData& stageData) {
    currentStageData_ = stageData;
    rooms_.clear();
    LayOutFloors(stageData, [this](Room& room) { InstantiateEphemeral(room); });
    EnsureSecretExtraRoomsBuilt(stageData);
    if (auto* events = EventManager::TryGetInstance()) events->OnMapGenerated.Invoke();
}

// Uses the last two columns in the row of floor 0: 10 columns put the blessing room in column 9
// and the shop in column 8. A grid of one column puts both in column 0.
void StageGenerator::EnsureSecretExtraRoomsBuilt(const StageData& stageData) {
    (void)stageData;
    int rows = QuadrantHeight();
    int cols = QuadrantWidth();
    int row = std::clamp(CalculateQuadrantPositionForFloor(0).y, 0, rows - 1);
    int blessingColumn = cols >= 2 ? cols - 1 : 0;
    int shopColumn = cols >= 2 ? cols - 2 : 0;
    CreateEphemeralSideRoom({blessingColumn, row}, RoomType::Blessing,
                            Room::kBlessingSideRoomIndex);
    CreateEphemeralSideRoom({shopColumn, row}, RoomType::Shop, Room::kShopSideRoomIndex);
}

Room* StageGenerator::CreateEphemeralSideRoom(engine::Int2 quadPos, RoomType type, int index) {
    auto room = std::make_unique<Room>(quadPos, type, ROOM_SIZE, index, -1);
    InstantiateEphemeral(*room);
    // The address stays valid after the move below, since only ownership passes to the map and the
    // Room itself does not move.
    Room* placed = room.get();
    // The replaced room is torn down before the assignment destroys its Room, which holds the only
    // reference used here to reach the instance.
    if (auto old = currentSecretRooms_.find(type); old != currentSecretRooms_.end())
        TearDown(*old->second);
    currentSecretRooms_[type] = std::move(room);
    return placed;
}

void StageGenerator::InstantiateEphemeral(Room& room) {
    if (room.roomType == RoomType::Empty) return;
    RoomDatabase* database = Rooms();
    const RoomPrefabEntry* entry =
        database ? database->GetRandomRoomEntry(PlayedChapter(), room.roomType) : nullptr;
    // Without a usable entry the Room stays registered but has no instance, and the controller
    // getters return null for it.
    if (!Usable(entry)) return;
    PlaceRoom(room, *entry,
              "[EPHEMERAL:" + entry->prefabName + "] Floor(" + std::to_string(room.floor) + ") - " +
                  EnumName(room.roomType));
}

// Counts columns from the right edge: at 800 cells wide, order 0 is column 9 and order 1 is column
// 8. Orders beyond the left edge stay at column 0, and the row is held inside the grid.
engine::Int2 StageGenerator::GetSecretRoomQuadrant(int order, int row) const {
    int c = std::max(0, worldGridSize.x / ROOM_SIZE - 1);
    int r = std::max(0, worldGridSize.y / ROOM_SIZE - 1);
    return {std::clamp(c - order, 0, c), std::clamp(row, 0, r)};
}

// Does nothing for a room that was never instantiated or is already torn down, so a repeated call
// is harmless.
void StageGenerator::TearDown(Room& room) {
    engine::GameObject* instance = room.instantiatedRoom.get();
    if (!instance) return;
    if (auto* controller = instance->GetComponent<RoomController>()) {
        controller->DeactivateRoom();
        controller->CleanupGridRefs();
        // Pooled objects under the room go back to their pools before the room is destroyed, or
        // they would go down with it.
        if (auto* pools = ObjectPoolManager::TryGetInstance())
            pools->ReturnAllIn(&instance->transform());
    }
    engine::Destroy(instance);
    room.instantiatedRoom.Reset();
}

// Keeps the current stage, the grid size and the remembered templates, so the same stage can be
// built again with the same choices.
void StageGenerator::Clear() {
    for (auto& room : rooms_)
        TearDown(*room);
    for (auto& [type, room] : currentSecretRooms_)
        TearDown(*room);
    rooms_.clear();
    currentSecretRooms_.clear();
}

Room* StageGenerator::GetRoom(int floor) {
    if (floor < 0 || floor >= int(rooms_.size())) return nullptr;
    return rooms_[size_t(floor)].get();
}

// Null in three cases: no such floor, a floor without an instance, or an instance without a
// RoomController.
IRoomController* StageGenerator::GetRoomController(int index) {
    Room* room = GetRoom(index);
    engine::GameObject* instance = room ? room->instantiatedRoom.get() : nullptr;
    return instance ? instance->GetComponent<RoomController>() : nullptr;
}

Room* StageGenerator::GetSecretRoom(RoomType type) {
    auto it = currentSecretRooms_.find(type);
    return it == currentSecretRooms_.end() ? nullptr : it->second.get();
}

IRoomController* StageGenerator::GetSecretRoomController(RoomType type) {
    Room* room = GetSecretRoom(type);
    engine::GameObject* instance = room ? room->instantiatedRoom.get() : nullptr;
    return instance ? instance->GetComponent<RoomController>() : nullptr;
}

// Floors count from 0, so in a stage of 5 floors index 4 is the last. Without a current stage the
// answer is false.
bool StageGenerator::IsLastFloor(int floorIndex) const {
    // The stage's own length, not the rooms built so far: rooms ask while the stage is still
    // being built.
    return currentStageData_ && int(currentStageData_->roomSequence.size()) == floorIndex + 1;
}
