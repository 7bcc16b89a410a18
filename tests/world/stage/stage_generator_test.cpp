/*
 * Runs the stage generator against a save manager, a room database and a grid store, and checks
 * the floor layout, the choice of room templates and what goes back into the progress save. The
 * fixture wires these components together and lists a few templates; a test then describes a stage
 * as a sequence of room types and builds it. BuildStageFromSave reads and updates the same records
 * that saved() exposes, so a test can edit a record between two builds and see whether the next
 * one keeps or replaces it. A fixed random seed makes the draws repeatable.
 */
#include "world/stage/stage_generator.h"

#include <gtest/gtest.h>

#include "core/data/data_manager.h"
#include "core/save/open_saving.h"
#include "core/save/progress_save.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "tests/support/temp_folder.h"
#include "world/grid/grid_repository.h"
#include "world/stage/room_database.h"

namespace {

StageData Stage(int number, std::vector<RoomType> rooms) {
    return StageData{number, StageType::Combat, std::move(rooms)};
}

// A lobby at floor 0, a boss at floor 9 and combat rooms between them. The fixture lists two
// prison combat templates, so the eight middle floors are where a random draw can vary.
StageData TenFloors(int number = 1) {
    std::vector<RoomType> rooms(10, RoomType::CombatNoSecret);
    rooms[0] = RoomType::Lobby;
    rooms[9] = RoomType::Boss;
    return Stage(number, rooms);
}

class StageGeneratorTest : public ::testing::Test {
  protected:
    StageGeneratorTest() {
        // Configured before OpenSaving, so that the temporary folder is already set when saving
        // starts up.
        engine::Application::Configure(temp.Path());
        save = &OpenSaving(runtime);
        auto& managers = runtime.CreateGameObject("managers");
        managers.AddComponent<GridRepository>();
        data = &managers.AddComponent<DataManager>();
        builder = &managers.AddComponent<StageGenerator>();
        data->RoomDB = std::make_shared<RoomDatabase>();
        // Space for 32 entries keeps the vector from reallocating when a test adds rooms, so
        // pointers to entries stay valid. The six added below plus the two that one test adds stay
        // well under it.
        rooms().allRooms.reserve(32);
        for (RoomType type : {RoomType::Lobby, RoomType::CombatNoSecret, RoomType::Boss,
                              RoomType::Blessing, RoomType::Shop})
            AddRoom(std::string(EnumName(type)) + "_A", type, int(ChapterType::Prison));
        // A second combat template gives the draw a real choice. The other kinds have one
        // candidate each, so their outcome is known in advance, such as Shop_A for a shop.
        AddRoom("CombatNoSecret_B", RoomType::CombatNoSecret, int(ChapterType::Prison));
        // Counting save events lets a test tell a build that saved at once from one that did not.
        save->OnLocalSaved.Add([this](const GameSaveData&) { ++writes; });
    }
    // Undoes Configure while temp still exists, since a destructor body runs before the members
    // are destroyed.
    ~StageGeneratorTest() override { engine::Application::Reset(); }

    RoomDatabase& rooms() { return *data->RoomDB; }
    // An entry refers to its template by raw pointer, so each template is owned through a
    // unique_ptr and stays at its address when the templates vector grows. The chapter is a plain
    // int because 0, which fits every chapter, is passed as well as ChapterType values.
    void AddRoom(std::string name, RoomType type, int chapter) {
        templates.emplace_back(
            std::make_unique<engine::ObjectTemplate>(name, [](engine::GameObject&) {}));
        rooms().allRooms.emplace_back(templates.back().get(), name, chapter, type);
    }
    std::vector<RoomMinimalSave>& saved() { return save->Progress()->rooms; }
    // The floor must have been built, as GetRoom gives null otherwise. A room that has no template
    // name yields an empty string.
    std::string NameOf(int floor) {
        const std::string* name = builder->GetRoom(floor)->PrefabName();
        return name ? *name : "";
    }
    // Clear drops the built rooms but leaves the saved records in place, which is what lets the
    // second build reuse their templates.
    void Rebuild(const StageData& stage) {
        builder->Clear();
        builder->BuildStageFromSave(stage);
    }

    engine::testing::TempFolder temp;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::Xorshift128 randomBits{7};
    engine::ScopedRandomSource random{randomBits};
    SaveLoadDataManager* save = nullptr;
    DataManager* data = nullptr;
    StageGenerator* builder = nullptr;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
    int writes = 0;
};

// Sizes round up to a multiple of the room edge, 80, with one room as the minimum: 810 needs
// eleven rooms and gives 880, while 0 and -5 both give 80.
TEST(StageGeneratorSizes, AlignsToWholeRooms) {
    for (auto [raw, aligned] :
         std::vector<std::pair<int, int>>{{800, 800}, {0, 80}, {-5, 80}, {810, 880}, {1, 80}})
        EXPECT_EQ(StageGenerator::EnsureRoomAlignedSize(raw), aligned) << raw;
}

TEST_F(StageGeneratorTest, WidensTheMapSoFloorsNeverShareTheSideRoomsColumns) {
    struct Case {
        engine::Int2 configured;
        int floors;
        engine::Int2 built;
    };
    // A height of 400 gives five rows. 60 floors fill 12 columns, the side rooms need two more,
    // and 14 * 80 is 1120. 40 floors need 8 + 2 columns and just fit 800, while a 41st opens a
    // ninth column and forces 880. The size {810, 0} is first aligned to {880, 80}, a single row,
    // so ten floors need 12 columns, or 960.
    for (Case c : {Case{{800, 400}, 12, {800, 400}}, Case{{800, 400}, 60, {1120, 400}},
                   Case{{810, 0}, 10, {960, 80}}, Case{{800, 400}, 40, {800, 400}},
                   Case{{800, 400}, 41, {880, 400}}}) {
        // Set anew for each case, because a build writes the widened size back into this field.
        builder->worldGridSize = c.configured;
        Rebuild(Stage(1, std::vector<RoomType>(size_t(c.floors), RoomType::CombatNoSecret)));
        EXPECT_EQ(builder->worldGridSize, c.built) << c.floors << " floors";
        EXPECT_EQ(GridRepository::Instance()->mapGridSize(), c.built);
        // Floors fill the columns from the left, so the last floor has the largest x. If it lies
        // left of both side rooms, no floor shares a column with them.
        engine::Int2 lastFloor = builder->GetRoom(c.floors - 1)->quadrantPosition;
        for (RoomType side : {RoomType::Blessing, RoomType::Shop})
            EXPECT_LT(lastFloor.x, builder->GetSecretRoom(side)->quadrantPosition.x) << c.floors;
    }
}

TEST_F(StageGeneratorTest, LaysFloorsOutColumnByColumnAndSideRoomsAtTheRightOfRowZero) {
    builder->BuildStageFromSave(TenFloors());
    ASSERT_EQ(builder->roomCount(), 10);
    EXPECT_EQ(builder->GetRoom(0)->quadrantPosition, engine::Int2(0, 0));
    EXPECT_EQ(builder->GetRoom(4)->quadrantPosition, engine::Int2(0, 4));
    EXPECT_EQ(builder->GetRoom(5)->quadrantPosition, engine::Int2(1, 0));
    // With five rows, the column is floor / 5 and the row is floor % 5. Floor 7 lands in quadrant
    // (1, 2), so its corner is (80, 160), and half a room further is its center, (120, 200).
    const Room* seventh = builder->GetRoom(7);
    EXPECT_EQ(seventh->gridPosition, engine::Int2(80, 160));
    EXPECT_EQ(seventh->centerPos, engine::Int2(120, 200));
    EXPECT_EQ(seventh->floor, 7);
    EXPECT_EQ(seventh->instantiatedRoom->transform().position(), engine::Vec3(80, 160, 0));
    // Side rooms are looked up by type and carry negative numbers, which keeps them apart from the
    // floors, counted from 0.
    EXPECT_EQ(builder->GetSecretRoom(RoomType::Blessing)->quadrantPosition, engine::Int2(9, 0));
    EXPECT_EQ(builder->GetSecretRoom(RoomType::Blessing)->RoomIndex, -100);
    EXPECT_EQ(builder->GetSecretRoom(RoomType::Shop)->quadrantPosition, engine::Int2(8, 0));
    EXPECT_EQ(builder->GetSecretRoom(RoomType::Shop)->floor, -1);
    EXPECT_EQ(builder->GetRoom(3)->instantiatedRoom->name(),
              "[" + NameOf(3) + "] Floor(3) - CombatNoSecret");
    EXPECT_EQ(builder->GetSecretRoom(RoomType::Shop)->instantiatedRoom->name(),
              "[EPHEMERAL:Shop_A] Floor(-1) - Shop");
    EXPECT_TRUE(builder->IsLastFloor(9));
    EXPECT_FALSE(builder->IsLastFloor(8));
    EXPECT_FALSE(builder->IsLastFloor(-101));

    EXPECT_EQ(builder->GetRoom(-1), nullptr);
    EXPECT_EQ(builder->GetRoom(10), nullptr);
    builder->Clear();
    EXPECT_EQ(builder->GetSecretRoom(RoomType::Shop), nullptr);
    EXPECT_EQ(builder->GetRoom(0), nullptr);
}

TEST_F(StageGeneratorTest, FloorsBeyondTheCapacityShareTheLastQuadrant) {
    // This map holds two rooms in one row, so slot 1 is the last and floor 5 is clamped to it with
    // a warning. Calling the calculation directly leaves out the widening that a full build does.
    builder->worldGridSize = {160, 80};
    EXPECT_EQ(builder->CalculateQuadrantPositionForFloor(1), engine::Int2(1, 0));
    EXPECT_EQ(builder->CalculateQuadrantPositionForFloor(5), engine::Int2(1, 0));
    EXPECT_TRUE(log.Contains(
        "[Stage] Floor index 5 exceeds grid capacity 2. Clamping to the last available slot."));
}

TEST_F(StageGeneratorTest,
       RebuildingAnUnchangedStageReusesTheSavedTemplatesWithoutAnImmediateWrite) {
    builder->BuildStageFromSave(TenFloors());
    EXPECT_EQ(writes, 1) << "the first build chose templates and saves them at once";
    std::vector<std::string> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(NameOf(i));
    ASSERT_EQ(saved().size(), 10u);
    EXPECT_EQ(saved()[3].prefabName, first[3]);

    // Eight floors choose between two combat templates, so fresh draws would very likely change
    // some name within three rebuilds. The write count stays at 1 because the records already
    // match the stage.
    for (int again = 0; again < 3; ++again) {
        Rebuild(TenFloors());
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(NameOf(i), first[size_t(i)]) << i;
    }
    EXPECT_EQ(writes, 1);
}

TEST_F(StageGeneratorTest, ARemovedSavedTemplateWarnsTwiceAndIsReplacedAtOnce) {
    builder->BuildStageFromSave(TenFloors());
    // No entry has this name, so the lookup by name warns first, and the check of the floor's
    // record then warns again with the stage and floor.
    saved()[2].prefabName = "Gone_Room";
    int before = writes;
    Rebuild(TenFloors());
    EXPECT_TRUE(log.Contains("[Stage] Missing saved prefab 'Gone_Room'. Fallback random."));
    EXPECT_TRUE(log.Contains(
        "[Stage] Saved prefab 'Gone_Room' invalid (stage=1, floor=2). Fallback random."));
    EXPECT_NE(saved()[2].prefabName, "Gone_Room");
    EXPECT_EQ(saved()[2].prefabName, NameOf(2));
    // Replacing the template changed a record, which makes this rebuild save, once for the whole
    // stage.
    EXPECT_EQ(writes, before + 1);
}

TEST_F(StageGeneratorTest, ASavedTemplateOfAnotherKindOrChapterIsDrawnAnew) {
    AddRoom("Library_Combat", RoomType::CombatNoSecret, int(ChapterType::Library));
    AddRoom("Any_Combat", RoomType::CombatNoSecret, 0);
    // These are the only records in the save and they follow floor order, so an index into saved()
    // is also the floor number in the edits below.
    builder->BuildStageFromSave(Stage(1, {RoomType::Lobby, RoomType::CombatNoSecret,
                                          RoomType::CombatNoSecret, RoomType::CombatNoSecret}));
    saved()[1].prefabName = "CombatNoSecret_A";  // now a shop floor after a new sequence
    saved()[2].prefabName = "Library_Combat";    // another chapter's room
    saved()[3].prefabName = "Any_Combat";        // fits every chapter
    Rebuild(Stage(
        1, {RoomType::Lobby, RoomType::Shop, RoomType::CombatNoSecret, RoomType::CombatNoSecret}));
    EXPECT_EQ(NameOf(1), "Shop_A");
    EXPECT_EQ(saved()[1].prefabName, "Shop_A");
    EXPECT_EQ(saved()[1].type, RoomType::Shop);
    EXPECT_NE(NameOf(2), "Library_Combat");
    EXPECT_EQ(saved()[2].prefabName, NameOf(2));
    EXPECT_EQ(NameOf(3), "Any_Combat");
}

// Stage 1 now has floors 0 and 1. Its lobby record matches and stays, floors 5 and -1 fall outside
// the range and go, and the record of stage 2 is left alone. The missing Rest record is appended
// last, which leaves three. The return value tells whether anything changed, so repeating the same
// merge gives false.
TEST_F(StageGeneratorTest, MergeKeepsOtherStagesAndDropsFloorsPastTheEnd) {
    std::vector<RoomMinimalSave> records = {{0, RoomType::Lobby, "Lobby_A", 1},
                                            {5, RoomType::Boss, "Boss_A", 1},
                                            {0, RoomType::Shop, "Shop_A", 2},
                                            {-1, RoomType::Shop, "", 1}};
    EXPECT_TRUE(
        StageGenerator::MergeRoomsWithStage(records, Stage(1, {RoomType::Lobby, RoomType::Rest})));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].prefabName, "Lobby_A");
    EXPECT_EQ(records[1].stageNumber, 2);
    EXPECT_EQ(records[2].floorIndex, 1);
    EXPECT_EQ(records[2].type, RoomType::Rest);
    EXPECT_FALSE(
        StageGenerator::MergeRoomsWithStage(records, Stage(1, {RoomType::Lobby, RoomType::Rest})));
}

// No Pot template is listed, so the draw finds nothing. The Room still takes its place at index 1
// with an empty instantiatedRoom, so code that walks the floors must check that field before using
// it.
TEST_F(StageGeneratorTest, AFloorWithoutATemplateKeepsItsRecordWithoutAnObject) {
    builder->BuildStageFromSave(Stage(1, {RoomType::Lobby, RoomType::Pot}));
    EXPECT_TRUE(log.Contains("[Stage] No valid prefab to instantiate (roomType=Pot). Skip."));
    EXPECT_TRUE(log.Contains("챕터 Prison, 방 타입 Pot에 해당하는 방이 없습니다."));
    ASSERT_NE(builder->GetRoom(1), nullptr);
    EXPECT_FALSE(builder->GetRoom(1)->instantiatedRoom);
}

TEST_F(StageGeneratorTest, NullStageAndMissingCellStoreAreReported) {
    // The cast selects the overload that takes a pointer; the other tests pass the stage by
    // reference.
    builder->BuildStageFromSave(static_cast<const StageData*>(nullptr));
    EXPECT_TRUE(log.Contains("[StageGenerator] Cannot build stage: stage data is null."));
    engine::Destroy(GridRepository::Instance());
    // Running a frame lets the destruction take effect before the next build looks for the store.
    runtime.RunFrame();
    builder->BuildStageFromSave(TenFloors());
    EXPECT_TRUE(log.Contains(
        "[StageGenerator] GridRepository instance not found. Unable to initialize world grid."));
    EXPECT_EQ(builder->roomCount(), 0);
}

TEST(RoomDatabaseTest, PicksByKindAndChapterAndFindsTheLaterOfTwoNames) {
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::ObjectTemplate a("a", [](engine::GameObject&) {}), b("b", [](engine::GameObject&) {});
    RoomDatabase database;
    database.allRooms = {{&a, "Twin", int(ChapterType::Prison), RoomType::Shop},
                         {&b, "Twin", 0, RoomType::Shop},
                         {&a, "Other", int(ChapterType::Library), RoomType::Shop}};
    // The index keeps one entry per name, so the second Twin replaces the first and the result
    // points to b. The key is the entry's own name, not the template's.
    EXPECT_EQ(database.GetEntryByPrefabName("Twin")->prefab, &b);
    EXPECT_TRUE(log.Contains("[RoomDB] Duplicate prefabName: Twin. Overwriting index."));
    EXPECT_EQ(database.GetEntryByPrefabName(""), nullptr);
    const RoomPrefabEntry* found = nullptr;
    EXPECT_FALSE(database.TryGetEntryByPrefabName("Nope", found));

    engine::Xorshift128 randomBits{3};
    engine::ScopedRandomSource random{randomBits};
    // Two of the three shop entries belong to other chapters, so each draw has a single valid
    // candidate. Twenty draws make it likely that a wrongly admitted entry would show up.
    for (int i = 0; i < 20; ++i) {
        const RoomPrefabEntry* pick =
            database.GetRandomRoomEntry(ChapterType::Sewer, RoomType::Shop);
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->chapter, 0) << "only the every-chapter entry fits the sewer";
    }
}

}  // namespace
