/*
 * Drives GameManager through floor moves, side rooms, stage and chapter changes, defeat, game
 * clear and character swap, and checks the order of the calls it makes. One fake component answers
 * for the stage, chapters, wipes, placement, popups and music, and writes what matters into a
 * single shared list, so the order across all of them is visible. Callbacks given to the wipes are
 * kept, not run: a test looks at the state while the screen is covering, then runs them by hand
 * and looks again. Taking the list also empties it, so an expectation covers just the steps since
 * the last one. Saves go to a real file in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/data/stage_data.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/save/open_saving.h"
#include "core/save/save_json.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/frame_stepping.h"
#include "tests/support/temp_folder.h"

// Tests tell rooms apart by address, so an empty type is enough. It must be complete because the
// fake stores rooms by value, and it stays outside the unnamed namespace so that it is the same
// type the interfaces name.
struct Room {};

namespace {

using Calls = std::vector<std::string>;

// Reports into the list that `calls` points to. The pointer starts as null and has to be set
// before the room is activated or deactivated; Awake does this for the floors and AddSecretRoom
// for the side rooms.
struct FakeRoom : IRoomController {
    Calls* calls = nullptr;
    std::string name;
    void ActivateRoom() override { calls->push_back("activate " + name); }
    void DeactivateRoom() override { calls->push_back("deactivate " + name); }
};

// The flow's neighbours in one object: a stage of `floors` built rooms and the side rooms of
// `secretKinds`, a chapter manager, the wipes (holding each midpoint until RunCover), the
// player placement, the popups and the music. Every call lands in `calls`.
struct Neighbours : engine::Component,
                    IStageGenerator,
                    ILinearChapterManager,
                    ITransitionCanvasManager,
                    IPlayerPlacement,
                    IPopupCanvasManager,
                    ISoundManager {
    // The rooms write here too, through their pointers, which is what lets a test compare the
    // order of a room's activation with that of a manager's call.
    Calls calls;
    // Matches `rooms` by index: the record is what OnRoomEnter hands to listeners, the controller
    // is what gets activated and what CurrentRoom returns.
    Room records[4];
    FakeRoom rooms[4];
    // Limits the controllers but not the records. With 3 floors, index 3 still has a record while
    // GetRoomController(3) returns null.
    int floors = 3;
    // Map entries keep their address when others are inserted, so pointers handed out earlier stay
    // valid as side rooms are added.
    std::map<RoomType, Room> secretRecords;
    std::map<RoomType, FakeRoom> secretRooms;
    // A combat stage by default, so a stage clear takes the ordinary route unless a test puts a
    // boss stage here. CurrentStage returns null when this is empty.
    std::optional<StageData> stage = StageData{1, StageType::Combat, {}};
    // None makes TryGetNextChapter return false, which is how a test says that the current chapter
    // is the last.
    ChapterType nextChapter = ChapterType::None;
    bool canAdvance = true;
    bool withWipes = true;
    // Midpoints of wipes that have been asked for but have not covered yet, in the order of the
    // requests.
    std::vector<std::function<void()>> covers;
    // Handlers received with the result screen. Tests call them by hand to stand for the player's
    // confirm, the covered moment and the end of the wipe.
    std::function<void()> confirm, hideMid, hidePost;

    // Gives the rooms their names and list, then offers this one object under all six interfaces,
    // so GameManager finds it wherever it looks for a neighbour.
    void Awake() override {
        for (int i = 0; i < 4; ++i) {
            rooms[i].calls = &calls;
            rooms[i].name = "floor " + std::to_string(i);
        }
        auto& services = GameServices::Current();
        services.Provide<IStageGenerator>(*this, *this);
        services.Provide<ILinearChapterManager>(*this, *this);
        services.Provide<ITransitionCanvasManager>(*this, *this);
        services.Provide<IPlayerPlacement>(*this, *this);
        services.Provide<IPopupCanvasManager>(*this, *this);
        services.Provide<ISoundManager>(*this, *this);
    }
    void AddSecretRoom(RoomType type) {
        FakeRoom& room = secretRooms[type];
        room.calls = &calls;
        room.name = std::string(EnumName(type));
        // Indexing inserts the missing record, and that is the whole effect of the statement.
        // Without it GetSecretRoom would return null for a type that does have a controller.
        secretRecords[type];
    }
    // Withdraws just the wipes; the other five services stay, so a test can see how the flow
    // behaves when nothing can cover the screen.
    void DropWipes() { GameServices::Current().Withdraw<ITransitionCanvasManager>(*this); }
    // The screen has covered: the waiting midpoints run.
    void RunCover() {
        // The list is emptied before the midpoints run. One that asks for another wipe then
        // appends to `covers` and not to the vector being walked, and its own midpoint waits for
        // the next RunCover.
        auto pending = std::move(covers);
        covers.clear();
        for (auto& action : pending)
            if (action) action();
    }

    // stage
    void Clear() override { calls.push_back("clear stage"); }
    // Null for an index outside the built floors. This is what a move beyond the last room runs
    // into.
    IRoomController* GetRoomController(int i) override {
        return i >= 0 && i < floors ? &rooms[i] : nullptr;
    }
    const Room* GetRoom(int i) override { return i >= 0 && i < 4 ? &records[i] : nullptr; }
    const Room* GetSecretRoom(RoomType type) override {
        auto it = secretRecords.find(type);
        return it == secretRecords.end() ? nullptr : &it->second;
    }
    IRoomController* GetSecretRoomController(RoomType type) override {
        auto it = secretRooms.find(type);
        return it == secretRooms.end() ? nullptr : &it->second;
    }
    const StageData* CurrentStage() const override { return stage ? &*stage : nullptr; }
    void BuildStageFromSave(const StageData& s) override {
        calls.push_back("build stage " + std::to_string(s.stageNumber));
    }
    // chapters
    void BeginChapter(ChapterType chapter) override {
        calls.push_back("begin chapter " + std::to_string(static_cast<int>(chapter)));
    }
    void BuildFromSave() override { calls.push_back("build from save"); }
    void SyncFromProgress() override { calls.push_back("sync"); }
    void SwitchToStage(int index) override {
        calls.push_back("switch to stage " + std::to_string(index));
    }
    // The attempt is recorded even when it is refused, so the list alone does not tell whether the
    // stage advanced.
    bool TryAdvanceStage() override {
        calls.push_back("advance stage");
        return canAdvance;
    }
    void MarkStageCompleted() override { calls.push_back("mark completed"); }
    bool TryGetNextChapter(ChapterType& next) const override {
        next = nextChapter;
        return nextChapter != ChapterType::None;
    }
    // wipes
    void TransitionOnly(std::function<void()> mid, float hold, TransitionType type,
                        bool flip) override {
        // The checks run for each wipe that comes through here, so all the moves in these tests
        // are held to the same look: a scroll, held 0.8 s, not flipped.
        calls.push_back("wipe");
        EXPECT_FLOAT_EQ(hold, 0.8f);
        EXPECT_EQ(type, TransitionType::Scroll);
        EXPECT_FALSE(flip);
        covers.push_back(std::move(mid));
    }
    void Uncover(TransitionType, bool, std::function<void()>) override {}
    void ShowResultWithTransition(std::function<void()> pre, std::function<void()> post,
                                  std::function<void()> onConfirm) override {
        calls.push_back("show result");
        // An empty std::function converts to false: the flow is expected to pass no work for
        // before or after the transition, just the confirm handler, which may itself be empty.
        EXPECT_FALSE(pre);
        EXPECT_FALSE(post);
        confirm = std::move(onConfirm);
    }
    void HideResultWithTransition(std::function<void()> mid, std::function<void()> post) override {
        calls.push_back("hide result");
        // Kept apart so that a test can look at the state between the two, when the stage is
        // already rebuilt but the wipe has not lifted.
        hideMid = std::move(mid);
        hidePost = std::move(post);
    }
    // placement
    void DespawnAllPlayers() override { calls.push_back("despawn"); }
    void SpawnPlayerAtBootLobby() override {}
    void StartSavedRoom() override { calls.push_back("start saved room"); }
    void RelocatePlayerInto(IRoomController& room) override {
        // The cast holds because the controllers given out by this object are all FakeRoom.
        calls.push_back("relocate into " + static_cast<FakeRoom&>(room).name);
    }
    // Accepts any type, so a refusal seen by a test must come from GameManager, and the absence of
    // "swap" proves that the placement was not asked.
    bool TryChangePlayer(PlayerType) override {
        calls.push_back("swap");
        return true;
    }
    // popups
    bool OpenContinuePrompt(std::function<void()>, std::function<void()>) override { return false; }
    void ResetShopInventory(const Room*) override { calls.push_back("reset shop"); }
    // music
    void PlayDefaultBGM() override {}
    void PlayBlessingBGM() override {}
    void PlayShopBGM() override {}
    void PlayPotRoomBGM() override {}
    void PlaySFX(const std::string&, float) override {}
    // The one piece of music that is recorded. The others do nothing, so room music never shows up
    // in the expected lists.
    void PlayGameOverBGM() override { calls.push_back("game over music"); }
};

// Puts the event manager, the game manager and the fake neighbours on one object beside an opened
// save. No frame runs during setup, so game time moves only when a test steps it.
class GameMovesTest : public ::testing::Test {
  protected:
    GameMovesTest() {
        // Comes before OpenSaving, so that saving starts out with the temporary folder already
        // configured.
        engine::Application::Configure(temp.Path());
        save = &OpenSaving(runtime);
        auto& managers = runtime.CreateGameObject("managers");
        managers.AddComponent<EventManager>();
        game = &managers.AddComponent<GameManager>();
        world = &managers.AddComponent<Neighbours>();
        // Collects the records announced on entering a room. Comparing the whole vector in a test
        // also catches a room that is announced twice.
        EventManager::Instance()->OnRoomEnter.Add(
            [this](const Room* room) { entered.push_back(room); });
        // The boss clear tests rest on this: with no next chapter the current one begins again,
        // and its numeric value appears in the list as "begin chapter 11".
        save->Progress()->currentChapter = ChapterType::Prison;
    }
    // Undoes Configure, so that the next test does not start with this test's folder.
    ~GameMovesTest() override { engine::Application::Reset(); }

    // The calls since the last look.
    Calls TakeCalls() { return std::exchange(world->calls, {}); }

    // Declared before the runtime and so destroyed after it, which keeps the folder in place while
    // the runtime is torn down.
    engine::testing::TempFolder temp;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    SaveLoadDataManager* save = nullptr;
    GameManager* game = nullptr;
    Neighbours* world = nullptr;
    std::vector<const Room*> entered;
};

// ---- next floor

TEST_F(GameMovesTest, TheFirstMoveOutOfTheLobbyBeginsTheRunAndTwoExitsInOneWipeMoveOneFloor) {
    ASSERT_FALSE(save->Meta()->runInProgress);
    const int runsBefore = save->Meta()->runCount;

    game->MoveToNextFloor();
    game->MoveToNextFloor();  // a second exit while the first wipe covers
    EXPECT_TRUE(game->onTransition);
    // The run and the floor number change as soon as the move is accepted. The switch of rooms
    // waits for the cover, as the list shows by ending at "wipe".
    EXPECT_TRUE(save->Meta()->runInProgress);
    EXPECT_EQ(save->Meta()->runCount, runsBefore + 1);
    EXPECT_EQ(save->Progress()->currentFloorInStage, 1);
    EXPECT_EQ(TakeCalls(), (Calls{"sync", "wipe"}));

    world->RunCover();
    // Nothing is deactivated here because no current room was set. The second move below does
    // leave a room, so its list has "deactivate floor 1" before the relocation.
    EXPECT_EQ(TakeCalls(), (Calls{"relocate into floor 1", "activate floor 1", "reset shop"}));
    EXPECT_EQ(game->CurrentRoom(), &world->rooms[1]);
    EXPECT_EQ(entered, std::vector<const Room*>{&world->records[1]});
    EXPECT_FALSE(game->onTransition);

    game->MoveToNextFloor();
    world->RunCover();
    EXPECT_EQ(save->Progress()->currentFloorInStage, 2);
    EXPECT_EQ(save->Meta()->runCount, runsBefore + 1) << "only the first move begins a run";
    EXPECT_EQ(TakeCalls(), (Calls{"sync", "wipe", "deactivate floor 1", "relocate into floor 2",
                                  "activate floor 2", "reset shop"}));
}

// The room has to be looked up before anything is changed: floor, run, transition flag and save
// must all be as they were after a refused move.
TEST_F(GameMovesTest, AMoveToAFloorThatWasNotBuiltChangesNothing) {
    world->floors = 1;  // floor 1 has a record but no built room
    game->MoveToNextFloor();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GM] Next room not found (floor=1)"));
    EXPECT_EQ(save->Progress()->currentFloorInStage, 0);
    EXPECT_FALSE(save->Meta()->runInProgress) << "no run begins on a move that goes nowhere";
    EXPECT_FALSE(game->onTransition);
    EXPECT_TRUE(TakeCalls().empty());
    // At 1/64 s a frame, 30 frames are about 0.47 s, longer than the quarter second a deferred
    // checkpoint waits, so a pending save would have reached the disk by now.
    engine::testing::RunFrames(runtime, 30);
    EXPECT_FALSE(std::filesystem::exists(save->savePath())) << "no checkpoint was asked for";
}

// ---- side rooms

TEST_F(GameMovesTest, ASideRoomThatWasNotBuiltIsRefusedWithAWarning) {
    // One side room exists, but of another type, so the refusal has to come from the type asked
    // for and not from an empty stage.
    world->AddSecretRoom(RoomType::Shop);
    game->EnterSecretRoom(RoomType::Blessing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[GM] Secret room of type Blessing not available."));
    EXPECT_FALSE(save->Progress()->inSecretRoom);
    EXPECT_FALSE(game->onTransition);
    EXPECT_TRUE(TakeCalls().empty());
}

// Unlike a move to the next floor, this list has no "reset shop", which is how the kept stock
// shows. The second request is made while the first wipe covers and adds nothing.
TEST_F(GameMovesTest, TheSideShopIsEnteredUnderAWipeWithItsStockKept) {
    world->AddSecretRoom(RoomType::Shop);
    game->SetCurrentRoom(&world->rooms[0]);
    game->EnterSecretShopRoom();
    game->EnterSecretShopRoom();
    EXPECT_TRUE(save->Progress()->inSecretRoom);
    EXPECT_EQ(save->Progress()->secretRoomType, RoomType::Shop);
    world->RunCover();
    EXPECT_EQ(TakeCalls(),
              (Calls{"wipe", "deactivate floor 0", "relocate into Shop", "activate Shop"}));
    EXPECT_EQ(game->CurrentRoom(), &world->secretRooms[RoomType::Shop]);
    EXPECT_EQ(entered, std::vector<const Room*>{&world->secretRecords[RoomType::Shop]});
    EXPECT_FALSE(game->onTransition);

    // The next floor's move leaves the side room for floor 1 (the saved floor was 0).
    game->MoveToNextFloor();
    world->RunCover();
    EXPECT_FALSE(save->Progress()->inSecretRoom);
    // Leaving by a floor move sets the type to Blessing, not Empty. A boss clear is the case that
    // leaves Empty behind.
    EXPECT_EQ(save->Progress()->secretRoomType, RoomType::Blessing);
    EXPECT_EQ(game->CurrentRoom(), &world->rooms[1]);
}

// ---- stages and chapters

TEST_F(GameMovesTest, ABossStageClearWithNoNextChapterPlaysTheSameChapterOneLoopFurther) {
    // `begun` is the expected chapter call, and `gameClear` holds the calls added at the end when
    // the clear also finishes the game; it is empty when a next chapter exists.
    struct Case {
        int loopBefore;
        int loopAfter;
        ChapterType next;
        const char* begun;
        Calls gameClear;
    };
    // A loop of -4 becomes 1 and not -3, so a negative value counts as no loop yet. With Library
    // as the next chapter the loop still steps, 2 to 3, but no game over music follows.
    for (const Case& c : {Case{0, 1, ChapterType::None, "begin chapter 11", {"game over music"}},
                          Case{-4, 1, ChapterType::None, "begin chapter 11", {"game over music"}},
                          Case{2, 3, ChapterType::Library, "begin chapter 21", {}}}) {
        SCOPED_TRACE(c.loopBefore);
        save->EnsureRuntime().chapterLoop = c.loopBefore;
        save->Progress()->inSecretRoom = true;
        world->stage = StageData{9, StageType::Boss, {}};
        world->nextChapter = c.next;
        game->SetCurrentRoom(&world->rooms[2]);
        TakeCalls();

        game->OnStageClear();
        game->OnStageClear();
        EXPECT_EQ(save->Progress()->secretRoomType, RoomType::Empty);
        EXPECT_FALSE(save->Progress()->inSecretRoom);
        // A boss stage is marked completed before the wipe starts. An ordinary stage is marked
        // under the cover, after the stage has been cleared.
        EXPECT_EQ(TakeCalls(), (Calls{"mark completed", "wipe"}));
        world->RunCover();
        EXPECT_EQ(save->EnsureRuntime().chapterLoop, c.loopAfter);
        // "show result" is absent even where the game is cleared: it comes two seconds later, and
        // no frames run in this test.
        Calls expected{"deactivate floor 2", "clear stage", c.begun, "start saved room"};
        expected.insert(expected.end(), c.gameClear.begin(), c.gameClear.end());
        EXPECT_EQ(TakeCalls(), expected);
        EXPECT_EQ(game->CurrentRoom(), nullptr) << "the saved room is entered by the placement";
        EXPECT_FALSE(game->onTransition);
    }
}

// Covers both answers of TryAdvanceStage. When it refuses, the flow logs a warning and must still
// drop onTransition, or the next move would be ignored.
TEST_F(GameMovesTest, AnyOtherStageClearAdvancesToTheNextStage) {
    game->SetCurrentRoom(&world->rooms[2]);
    game->OnStageClear();
    EXPECT_EQ(save->Progress()->secretRoomType, RoomType::Blessing);
    world->RunCover();
    EXPECT_EQ(TakeCalls(), (Calls{"wipe", "deactivate floor 2", "clear stage", "mark completed",
                                  "advance stage", "start saved room"}));
    EXPECT_FALSE(game->onTransition);

    world->canAdvance = false;
    game->OnStageClear();
    world->RunCover();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[GameManager] Linear flow tried to advance past last stage."));
    EXPECT_FALSE(game->onTransition);
}

// There is no "wipe" in the list and RunCover is not needed: the old room is left, the stage
// switched and floor 0 entered within the call.
TEST_F(GameMovesTest, AStageChosenOnTheMapIsEnteredAtOnceOnItsFirstRoom) {
    game->SetCurrentRoom(&world->rooms[2]);
    save->Progress()->inSecretRoom = true;
    game->SwitchStageFromMapChoice(3);
    EXPECT_EQ(TakeCalls(), (Calls{"deactivate floor 2", "switch to stage 3",
                                  "relocate into floor 0", "activate floor 0"}));
    EXPECT_FALSE(save->Progress()->inSecretRoom);
    EXPECT_EQ(game->CurrentRoom(), &world->rooms[0]);
    EXPECT_EQ(entered, std::vector<const Room*>{&world->records[0]});
}

// ---- defeat

TEST_F(GameMovesTest, ADefeatShowsTheResultAndItsConfirmRestartsTheStageOnANewSeed) {
    game->SetCurrentRoom(&world->rooms[1]);
    save->Progress()->currentFloorInStage = 2;
    save->Progress()->inSecretRoom = true;
    save->Progress()->linearChapterState = LinearChapterState{};
    // Any value but 0 would do. It lets the check for 0 after the confirm prove that the seed was
    // reset.
    save->Progress()->linearChapterState->chapterSeed = 77;
    // Set by hand, so that the later check can show that the restart clears it.
    game->onGameStop = true;
    game->HandlePlayerDefeat(nullptr);
    EXPECT_TRUE(game->onTransition);
    // 0.9 s and 1.1 s lie on either side of the one-second delay, leaving room for the frame step.
    engine::testing::RunUntilGameTime(runtime, 0.9);
    EXPECT_TRUE(TakeCalls().empty()) << "the defeat waits one second";
    engine::testing::RunUntilGameTime(runtime, 1.1);
    EXPECT_EQ(TakeCalls(), (Calls{"game over music", "show result"}));
    EXPECT_TRUE(log.Contains("[GameManager] Player defeated - game over BGM triggered."));
    EXPECT_EQ(game->defeatCount(), 1);
    EXPECT_TRUE(game->awaitingDefeatConfirm());
    engine::testing::RunFrames(runtime, 30);
    EXPECT_TRUE(TakeCalls().empty()) << "the result screen stays until confirmed";
    EXPECT_TRUE(game->onTransition);

    ASSERT_TRUE(world->confirm);
    world->confirm();
    EXPECT_FALSE(game->awaitingDefeatConfirm());
    EXPECT_EQ(TakeCalls(), (Calls{"hide result"}));
    ASSERT_TRUE(world->hideMid);
    world->hideMid();
    // The room and the players go before the stage is cleared, and the rebuild uses stage 1, the
    // one the fake reports as current. The saved room starts only once the stage stands again.
    EXPECT_EQ(TakeCalls(), (Calls{"deactivate floor 1", "despawn", "sync", "clear stage",
                                  "build stage 1", "start saved room", "game over music"}));
    const ProgressSave& progress = *save->Progress();
    EXPECT_EQ(progress.currentFloorInStage, 0);
    EXPECT_FALSE(progress.inSecretRoom);
    EXPECT_EQ(progress.linearChapterState->chapterSeed, 0) << "a new seed is drawn";
    EXPECT_FALSE(progress.currentStageData.has_value());
    EXPECT_FALSE(game->onGameStop);
    EXPECT_TRUE(game->onTransition) << "held until the wipe has lifted";
    // No frame has run since the handler was called, so the file cannot come from a deferred
    // checkpoint.
    EXPECT_TRUE(std::filesystem::exists(save->savePath())) << "the reset is written at once";
    world->hidePost();
    EXPECT_FALSE(game->onTransition);
}

// With no result screen there is nothing to confirm: the reset follows the one-second delay
// directly, and both flags are clear without any callback. No room is deactivated because none was
// set as current.
TEST_F(GameMovesTest, WithoutWipesTheDefeatResetsTheStageAtOnce) {
    world->DropWipes();
    game->onGameStop = true;
    game->HandlePlayerDefeat(nullptr);
    engine::testing::RunUntilGameTime(runtime, 1.1);
    EXPECT_EQ(TakeCalls(), (Calls{"game over music", "despawn", "sync", "clear stage",
                                  "build stage 1", "start saved room", "game over music"}));
    EXPECT_FALSE(game->onGameStop);
    EXPECT_FALSE(game->onTransition);
}

// ---- game clear

TEST_F(GameMovesTest, TheGameClearBanksThePlayTimeAndShowsTheResultAfterTwoSeconds) {
    // The run's time is added to the total, 100 + 25 = 125, and then set to 0, so that banking
    // again would not count the same seconds twice.
    save->Meta()->totalPlaySeconds = 100;
    save->EnsureRuntime().playSeconds = 25;
    game->GameClear();
    EXPECT_EQ(save->Meta()->totalPlaySeconds, 125);
    EXPECT_EQ(save->EnsureRuntime().playSeconds, 0);
    EXPECT_TRUE(std::filesystem::exists(save->savePath())) << "written at once";
    EXPECT_TRUE(log.Contains("[GameManager] 게임오버 BGM 재생 시작"));
    EXPECT_EQ(TakeCalls(), (Calls{"game over music"}));
    engine::testing::RunUntilGameTime(runtime, 1.9);
    EXPECT_TRUE(TakeCalls().empty());
    engine::testing::RunUntilGameTime(runtime, 2.1);
    EXPECT_EQ(TakeCalls(), (Calls{"show result"}));
    // A defeat does pass a handler, so whether this is empty is what separates the two uses of the
    // same result screen.
    EXPECT_FALSE(world->confirm) << "no handler: the result's confirm opens the karma shop";
}

TEST_F(GameMovesTest, ClearingTheLastChapterSavesTheNextLoopThenClearsTheGame) {
    save->EnsureRuntime().chapterLoop = 1;
    save->EnsureRuntime().playSeconds = 30;
    world->stage = StageData{9, StageType::Boss, {}};
    world->nextChapter = ChapterType::None;
    game->OnStageClear();
    world->RunCover();
    EXPECT_EQ(save->EnsureRuntime().chapterLoop, 2);
    EXPECT_EQ(save->EnsureRuntime().playSeconds, 0) << "the game clear banked the run's time";
    // Drops the calls made under the cover, so that the next look holds just what the two-second
    // delay brings.
    TakeCalls();
    engine::testing::RunUntilGameTime(runtime, 2.1);
    EXPECT_EQ(TakeCalls(), (Calls{"show result"}));
    // Reads the file back instead of looking at memory. The runtime's loop is stored in the meta
    // part of the save, so the step from 1 to 2 has to be found there.
    auto saved = ReadGameSaveData(engine::testing::ReadFileBytes(save->savePath()));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value().meta.runtimeChapterLoop, 2) << "the loop step was saved";
    EXPECT_FALSE(world->confirm) << "the result's confirm opens the karma shop";
}

// ---- character swap

TEST_F(GameMovesTest, ASwapToAnInvalidTypeIsRefusedAndAValidOneGoesToThePlacement) {
    // The cast makes a value that is no player type. It has to be refused before the placement,
    // which here would accept anything.
    EXPECT_FALSE(game->TryChangePlayer(static_cast<PlayerType>(7)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[GameManager] Tried to change to invalid player type 7."));
    EXPECT_TRUE(TakeCalls().empty());
    // No player stands: the current type is spawned too.
    EXPECT_TRUE(game->TryChangePlayer(game->currentPlayerType));
    EXPECT_EQ(TakeCalls(), (Calls{"swap"}));
}

}  // namespace
