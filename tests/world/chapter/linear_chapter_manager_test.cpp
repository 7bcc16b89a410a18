/*
 * Runs a linear chapter manager in a small runtime and compares three views of the same step: the
 * manager's own indices, the chapter fields in the progress save, and the calls noted by a
 * recording stage builder. Some tests begin a chapter and step through it. Others write the save
 * fields by hand and let the manager read them back through SyncFromProgress or BuildFromSave. The
 * last two tests set up their own runtime with neither save nor builder, and check the fallbacks
 * and the log lines.
 */
#include "world/chapter/linear_chapter_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/save/open_saving.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"
#include "world/chapter/chapter_stage_builder.h"

namespace {

// Notes each call as text, so one vector comparison checks order, count and stage number together.
// Stage numbers start at 1 while indices start at 0: building index 0 is noted as "Build 1".
struct RecordingStageBuilder : engine::Component, IChapterStageBuilder {
    std::vector<std::string> calls;
    void Awake() override { GameServices::Current().Provide<IChapterStageBuilder>(*this, *this); }
    void Clear() override { calls.push_back("Clear"); }
    void BuildStageFromSave(const StageData& stage) override {
        calls.push_back("Build " + std::to_string(stage.stageNumber));
    }
};

// Gives a test an empty folder of its own while content still comes from the real data directory.
// Both settings are static on Application, so the destructor resets them before the next test. Its
// body runs before the temp member is destroyed, so the folder still exists at that point.
struct DataFolder {
    engine::testing::TempFolder temp;
    DataFolder() {
        engine::Application::Configure(temp.Path());
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
    }
    ~DataFolder() { engine::Application::Reset(); }
};

class LinearChapterManagerTest : public ::testing::Test {
  protected:
    // The manager is added last, so the save and the builder are already in place when it wakes.
    LinearChapterManagerTest() {
        save = &OpenSaving(runtime);
        builder = &runtime.CreateGameObject("stage").AddComponent<RecordingStageBuilder>();
        manager = &runtime.CreateGameObject("chapter").AddComponent<LinearChapterManager>();
    }
    // Shuts the runtime down while the platform and the configured folder are still alive, since
    // members are destroyed only after this body.
    ~LinearChapterManagerTest() override { runtime.Shutdown(); }

    ProgressSave& progress() { return *save->Progress(); }

    // Declaration order matters: the folder must be configured before the constructor body opens
    // the save, and the runtime holds on to the platform, which therefore has to be built first
    // and destroyed later.
    DataFolder folder;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    SaveLoadDataManager* save = nullptr;
    RecordingStageBuilder* builder = nullptr;
    LinearChapterManager* manager = nullptr;
};

TEST_F(LinearChapterManagerTest, WakesWithTheChapterFileAndProvidesTheFlowEntry) {
    ASSERT_EQ(manager->chapterSequence.size(), 1u);
    EXPECT_EQ(manager->chapterSequence[0].chapterType, ChapterType::Prison);
    EXPECT_EQ(Neighbour<ILinearChapterManager>(), manager);
    // Index -1 with a null stage is the state before a chapter has begun.
    EXPECT_EQ(manager->CurrentStageIndex(), -1);
    EXPECT_EQ(manager->CurrentStage(), nullptr);
}

TEST_F(LinearChapterManagerTest, BeginChapterGeneratesPersistsAndBuildsTheFirstStage) {
    manager->BeginChapter(ChapterType::Prison);

    ASSERT_EQ(manager->ChapterStages().size(), 10u);
    EXPECT_NE(manager->ActiveChapterSeed(), 0);
    EXPECT_EQ(manager->CurrentStageIndex(), 0);
    EXPECT_EQ(manager->FloorsPerStage(), 10);
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(progress().linearChapterState.has_value());
    const LinearChapterState& state = *progress().linearChapterState;
    EXPECT_EQ(state,
              (LinearChapterState{ChapterType::Prison, 10, 10, 0, manager->ActiveChapterSeed()}));
    EXPECT_EQ(progress().currentChapter, ChapterType::Prison);
    EXPECT_EQ(progress().currentStageIndex, 0);
    EXPECT_EQ(progress().currentFloorInStage, 0);
    EXPECT_EQ(progress().currentStageData, manager->ChapterStages()[0]);
    EXPECT_EQ(builder->calls, (std::vector<std::string>{"Clear", "Build 1"}));

    // The stages are those of the seed, whatever ran before.
    const std::vector<StageData> expected = manager->GenerateChapterStages(
        manager->ResolveDefinition(ChapterType::Prison), manager->ActiveChapterSeed());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), manager->ChapterStages().begin()));

    // A new chapter draws a new seed over the stored one.
    const int oldSeed = manager->ActiveChapterSeed();
    manager->BeginNewChapter(ChapterType::Library, true);
    EXPECT_NE(progress().linearChapterState->chapterSeed, oldSeed);
    // The loaded sequence lists only Prison, so Library has no place in it and gets -1.
    EXPECT_EQ(progress().linearChapterState->chapterOrderIndex, -1);
    EXPECT_EQ(progress().currentChapter, ChapterType::Library);
}

// A continued run regenerates the chapter from the saved seed and clamps saved positions.
TEST_F(LinearChapterManagerTest, SyncFromProgressRestoresAndClamps) {
    progress().currentChapter = ChapterType::Prison;
    progress().linearChapterState = LinearChapterState{ChapterType::Prison, 10, 10, 0, 1};
    // One position is too high and one too low: with ten stages, 99 clamps to index 9, and floor
    // -3 clamps to 0.
    progress().currentStageIndex = 99;
    progress().currentFloorInStage = -3;
    // With no stored stage, the manager has to use the one regenerated from the seed and write it
    // back, which is checked below.
    progress().currentStageData.reset();

    manager->BuildFromSave();

    EXPECT_EQ(manager->ActiveChapterSeed(), 1);
    EXPECT_EQ(manager->CurrentStageIndex(), 9);
    EXPECT_EQ(manager->CurrentFloorIndex(), 0);
    // The clamped positions are written back too, so the save and the manager agree after the
    // sync.
    EXPECT_EQ(progress().currentStageIndex, 9);
    EXPECT_EQ(progress().currentFloorInStage, 0);
    ASSERT_TRUE(progress().currentStageData.has_value());
    EXPECT_EQ(progress().currentStageData->stageNumber, 10);
    EXPECT_EQ(progress().currentStageData->roomSequence.front(), RoomType::Lobby);
    EXPECT_EQ(builder->calls, (std::vector<std::string>{"Clear", "Build 10"}));

    // A saved stage replaces the regenerated one, so a continued stage keeps its rooms.
    const StageData saved{2, StageType::Combat, {RoomType::Lobby, RoomType::Shop, RoomType::Boss}};
    progress().currentStageIndex = 1;
    // Floor 2 is the last valid index of the three-room stage. It would also fit the usual ten
    // floors, so the floor count is checked separately below.
    progress().currentFloorInStage = 2;
    progress().currentStageData = saved;
    manager->SyncFromProgress();
    ASSERT_NE(manager->CurrentStage(), nullptr);
    EXPECT_EQ(*manager->CurrentStage(), saved);
    EXPECT_EQ(manager->CurrentFloorIndex(), 2);
    EXPECT_EQ(manager->FloorsPerStage(), 3);
}

// After a defeat the seed is cleared: the same stage index gets a new room sequence.
TEST_F(LinearChapterManagerTest, ClearedSeedDrawsANewOne) {
    manager->BeginChapter(ChapterType::Prison);
    const int first = manager->ActiveChapterSeed();
    // A seed of 0 means unset, which is why a drawn seed is expected never to be 0.
    progress().linearChapterState->chapterSeed = 0;
    // The stored stage has to go as well, since it would otherwise replace the one generated from
    // the new seed.
    progress().currentStageData.reset();
    progress().currentFloorInStage = 0;
    manager->SyncFromProgress();
    EXPECT_NE(manager->ActiveChapterSeed(), 0);
    EXPECT_NE(manager->ActiveChapterSeed(), first);
    EXPECT_EQ(progress().linearChapterState->chapterSeed, manager->ActiveChapterSeed());
}

TEST_F(LinearChapterManagerTest, StageStepsStayInsideTheChapter) {
    manager->BeginChapter(ChapterType::Prison);
    // Drops the calls made by BeginChapter, so the vector below holds just those of the single
    // step.
    builder->calls.clear();

    EXPECT_TRUE(manager->TryAdvanceStage());
    EXPECT_EQ(manager->CurrentStageIndex(), 1);
    EXPECT_EQ(progress().currentStageIndex, 1);
    EXPECT_EQ(builder->calls, (std::vector<std::string>{"Clear", "Build 2"}));

    // A target past the end goes to the last stage, index 9 of ten, from where advancing fails and
    // leaves the index alone.
    manager->SwitchToStage(42);
    EXPECT_EQ(manager->CurrentStageIndex(), 9);
    EXPECT_FALSE(manager->TryAdvanceStage());
    EXPECT_EQ(manager->CurrentStageIndex(), 9);

    // Marked twice on purpose: the index must be stored once.
    manager->MarkStageCompleted();
    manager->MarkStageCompleted();
    EXPECT_EQ(progress().completedStageIndices, std::vector<int>{9});

    // Floors advance within the stage, then move to the next stage.
    manager->SwitchToStage(0);
    builder->calls.clear();
    // Nine steps lead from floor 0 to floor 9, the last of ten. The tenth step, after the loop,
    // rolls over to floor 0 of the next stage.
    for (int floor = 1; floor < 10; ++floor)
        EXPECT_TRUE(manager->TryAdvanceFloor());
    EXPECT_EQ(manager->CurrentFloorIndex(), 9);
    // The first recorded call is a build with no Clear before it: a floor step inside a stage
    // builds the same stage again without clearing.
    EXPECT_EQ(builder->calls.front(), "Build 1");
    EXPECT_TRUE(manager->TryAdvanceFloor());
    EXPECT_EQ(manager->CurrentStageIndex(), 1);
    EXPECT_EQ(manager->CurrentFloorIndex(), 0);
    // Counts the floors of earlier stages plus the floor index: 1 * 10 + 4 = 14. In the next call
    // floor 50 is first limited to 9, giving 0 * 10 + 9 = 9.
    EXPECT_EQ(manager->GetGlobalFloorNumber(1, 4), 14);
    EXPECT_EQ(manager->GetGlobalFloorNumber(0, 50), 9);
}

TEST_F(LinearChapterManagerTest, NextChapterFollowsTheSequence) {
    LinearChapterManager::LinearChapterDefinition library;
    library.chapterType = ChapterType::Library;
    manager->chapterSequence.push_back(library);

    // Starts as a chapter that is never an expected result, so the checks show that the call wrote
    // the value, including None on failure.
    ChapterType next = ChapterType::Ruins;
    progress().currentChapter = ChapterType::Prison;
    EXPECT_TRUE(manager->TryGetNextChapter(next));
    EXPECT_EQ(next, ChapterType::Library);
    progress().currentChapter = ChapterType::Library;
    EXPECT_FALSE(manager->TryGetNextChapter(next));
    EXPECT_EQ(next, ChapterType::None);
    // Sewer is not in the sequence, so nothing follows it, just as nothing follows the last entry.
    progress().currentChapter = ChapterType::Sewer;
    EXPECT_FALSE(manager->TryGetNextChapter(next));
}

TEST_F(LinearChapterManagerTest, ResolveDefinitionFillsUnsetValuesFromFallbacks) {
    LinearChapterManager::LinearChapterDefinition unset;
    unset.chapterType = ChapterType::Sewer;
    unset.stagesPerChapter = 0;
    // A single floor per stage counts as unset, like 0 stages, and is replaced by the fallback of
    // 6.
    unset.defaultFloorsPerStage = 1;
    unset.roomRules.reset();
    manager->chapterSequence.push_back(unset);
    // The fallback is itself 0 here, so the stage count ends at the lower limit of 1.
    manager->fallbackStagesPerChapter = 0;
    manager->fallbackFloorsPerStage = 6;
    LinearStageRoomRules fallbackRules;
    fallbackRules.specialRoomPool = {RoomType::Pot};
    manager->fallbackRoomRules = fallbackRules;

    const auto sewer = manager->ResolveDefinition(ChapterType::Sewer);
    EXPECT_EQ(sewer.stagesPerChapter, 1);
    EXPECT_EQ(sewer.defaultFloorsPerStage, 6);
    EXPECT_EQ(sewer.roomRules, fallbackRules);

    manager->fallbackRoomRules.reset();
    // Palace has no entry, yet the result carries the requested type, filled from the fallbacks.
    // With the fallback rules reset, the room rules come from CreateDefault.
    const auto missing = manager->ResolveDefinition(ChapterType::Palace);
    EXPECT_EQ(missing.chapterType, ChapterType::Palace);
    EXPECT_EQ(missing.stagesPerChapter, 1);
    EXPECT_EQ(missing.roomRules, LinearStageRoomRules::CreateDefault());
    // A null definition is allowed and yields the fallback floor count.
    EXPECT_EQ(manager->ResolveStageFloorCount(nullptr, StageType::Combat), 6);
}

TEST(LinearChapterManagerWithoutSaveTest, WorksOnATransientStateAndLogsIt) {
    DataFolder folder;
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    auto& manager = runtime.CreateGameObject("chapter").AddComponent<LinearChapterManager>();
    // Capturing starts after the manager exists, so the lines checked below come from
    // BeginChapter.
    engine::LogCapture log;

    manager.BeginChapter(ChapterType::Prison);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[LinearChapter] SaveLoadDataManager has no CurrentGameData. Creating "
                             "transient state."));
    EXPECT_TRUE(log.Contains("[LinearChapter] No stage builder; skipped building stage 1."));
    // The missing save and builder do not stop generation: all ten stages exist, only the build
    // was skipped.
    EXPECT_EQ(manager.ChapterStages().size(), 10u);
    EXPECT_EQ(manager.GetActiveChapterType(), ChapterType::Prison);
    runtime.Shutdown();
}

TEST(LinearChapterManagerWithoutSaveTest, ABadChapterFileIsLoggedAndFallbacksApply) {
    engine::testing::TempFolder content;
    // The file must be in place before the manager is added, because the manager reads it on
    // waking.
    std::filesystem::create_directories(content / "world");
    { std::ofstream(content / "world/chapters.json") << R"({"chapterSequence": 3})"; }
    engine::Application::SetContentRoot(content.Path());
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    // Capturing has to start before the manager is added, since the error is logged during that
    // call.
    engine::LogCapture log;
    auto& manager = runtime.CreateGameObject("chapter").AddComponent<LinearChapterManager>();

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[LinearChapter] " + (content / "world/chapters.json").string() +
                                 ": chapterSequence: expected array, got integer"));
    EXPECT_TRUE(manager.chapterSequence.empty());
    EXPECT_EQ(manager.ResolveDefinition(ChapterType::Prison).stagesPerChapter, 10);
    runtime.Shutdown();
    // This test sets the content root without DataFolder, so it has to undo the setting itself.
    engine::Application::Reset();
}

}  // namespace
