#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/chapter_type.h"
#include "core/data/stage_data.h"
#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/math/vec.h"
#include "world/chapter/chapter_stage_builder.h"
#include "world/stage/room.h"
#include "world/tiles/last_floor_query.h"

#include "core/save/progress_save.h"
class RoomDatabase;

// Turns one stage into rooms on the world map: a fresh cell store, the floors laid out on
// 80 x 80-cell quadrants column by column, a room template per floor (the one the save
// remembers for that floor when it is still usable), and two side rooms, a blessing room
// and a shop, that secret exits lead to.
class StageGenerator : public Singleton<StageGenerator>,
                       public IStageGenerator,
                       public IChapterStageBuilder,
                       public ILastFloorQuery {
  public:
    static constexpr int ROOM_SIZE = 80;

    // The map size in cells; a build widens it when the stage needs more quadrants and writes
    // back the size it used.
    engine::Int2 worldGridSize{800, 400};

    int QuadrantWidth() const { return std::max(1, worldGridSize.x / ROOM_SIZE); }
    int QuadrantHeight() const { return std::max(1, worldGridSize.y / ROOM_SIZE); }

    const std::optional<StageData>& CurrentStageData() const { return currentStageData_; }
    void SetCurrentStageData(std::optional<StageData> stage) {
        currentStageData_ = std::move(stage);
    }

    void BuildStageFromSave(const StageData& stageData) override;
    void BuildStageFromSave(const StageData* stageData);
    // A build without a new cell store and without saved choices: every room gets a random
    // template and nothing is remembered.
    void BuildEphemeralStage(const StageData& stageData);
    void Clear() override;

    // Null outside [0, room count).
    Room* GetRoom(int floor) override;
    IRoomController* GetRoomController(int index) override;
    Room* GetSecretRoom(RoomType type) override;
    IRoomController* GetSecretRoomController(RoomType type) override;
    const StageData* CurrentStage() const override {
        return currentStageData_ ? &*currentStageData_ : nullptr;
    }
    bool IsLastFloor(int floorIndex) const override;
    int roomCount() const { return int(rooms_.size()); }

    // The steps of a build.
    static int EnsureRoomAlignedSize(int rawValue);
    bool EnsureWorldGridReady(const StageData& stageData);
    static bool MergeRoomsWithStage(std::vector<RoomMinimalSave>& rooms,
                                    const StageData& stageData);
    engine::Int2 CalculateQuadrantPositionForFloor(int floorIndex) const;
    bool InstantiateFromSaveOrRandom(Room& room);
    void EnsureSecretExtraRoomsBuilt(const StageData& stageData);
    Room* CreateEphemeralSideRoom(engine::Int2 quadPos, RoomType type, int index);
    void InstantiateEphemeral(Room& room);
    engine::Int2 GetSecretRoomQuadrant(int order, int row) const;

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    std::vector<RoomMinimalSave>& SavedRooms();
    void PlaceRoom(Room& room, const RoomPrefabEntry& entry, const std::string& name);
    void TearDown(Room& room);
    // One room per floor, in floor order, on its quadrant, each handed to `place`.
    void LayOutFloors(const StageData& stageData, const std::function<void(Room&)>& place);

    std::vector<std::unique_ptr<Room>> rooms_;
    std::map<RoomType, std::unique_ptr<Room>> currentSecretRooms_;
    std::optional<StageData> currentStageData_;
    // Template choices when no save manager runs (tools and tests): kept for this builder only.
    std::vector<RoomMinimalSave> unsavedRooms_;
};
