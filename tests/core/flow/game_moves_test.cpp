#include <gtest/gtest.h>

#include <vector>

#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/save/open_saving.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"

struct Room {};

namespace {

struct FakeRoom : IRoomController {
    int activations = 0, deactivations = 0;
    void ActivateRoom() override { ++activations; }
    void DeactivateRoom() override { ++deactivations; }
};

// A stage of three floors; floor 2 was never built.
struct FakeStage : engine::Component, IStageGenerator {
    Room records[3];
    FakeRoom rooms[2];
    void Awake() override { GameServices::Current().Provide<IStageGenerator>(*this, *this); }
    void Clear() override {}
    IRoomController* GetRoomController(int index) override {
        return index >= 0 && index < 2 ? &rooms[index] : nullptr;
    }
    const Room* GetRoom(int index) override {
        return index >= 0 && index < 3 ? &records[index] : nullptr;
    }
};

class GameMovesTest : public ::testing::Test {
  protected:
    GameMovesTest() {
        engine::Application::Configure(temp.Path());
        save = &OpenSaving(runtime);
        auto& managers = runtime.CreateGameObject("managers");
        managers.AddComponent<EventManager>();
        game = &managers.AddComponent<GameManager>();
        stage = &managers.AddComponent<FakeStage>();
        EventManager::Instance()->OnRoomEnter.Add(
            [this](const Room* room) { entered.push_back(room); });
    }
    ~GameMovesTest() override { engine::Application::Reset(); }

    engine::testing::TempFolder temp;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    SaveLoadDataManager* save = nullptr;
    GameManager* game = nullptr;
    FakeStage* stage = nullptr;
    std::vector<const Room*> entered;
};

TEST_F(GameMovesTest, TheFirstMoveOutOfTheLobbyBeginsTheRunAndLaterMovesDoNot) {
    ASSERT_FALSE(save->Meta()->runInProgress);
    int runsBefore = save->Meta()->runCount;

    game->MoveToNextFloor();
    EXPECT_TRUE(save->Meta()->runInProgress);
    EXPECT_EQ(save->Meta()->runCount, runsBefore + 1);
    EXPECT_EQ(save->Progress()->currentFloorInStage, 1);
    EXPECT_FALSE(save->Progress()->inSecretRoom);
    EXPECT_EQ(save->Progress()->secretRoomType, RoomType::Blessing);
    EXPECT_EQ(stage->rooms[1].activations, 1);
    EXPECT_EQ(game->CurrentRoom(), &stage->rooms[1]);
    EXPECT_EQ(entered, std::vector<const Room*>{&stage->records[1]});
    EXPECT_FALSE(game->onTransition);

    game->MoveToNextFloor();  // floor 2 has no built room
    EXPECT_EQ(save->Meta()->runCount, runsBefore + 1);
    EXPECT_EQ(save->Progress()->currentFloorInStage, 2);
    EXPECT_TRUE(log.Contains("[GM] Next room not found (floor=2)"));
    EXPECT_EQ(game->CurrentRoom(), &stage->rooms[1]) << "nothing else changes";
    EXPECT_EQ(stage->rooms[1].deactivations, 0);
    EXPECT_FALSE(game->onTransition);
}

TEST_F(GameMovesTest, AMoveDuringATransitionIsIgnored) {
    game->onTransition = true;
    game->MoveToNextFloor();
    EXPECT_EQ(save->Progress()->currentFloorInStage, 0);
    EXPECT_FALSE(save->Meta()->runInProgress);
}

}  // namespace
