/*
 * Boots the game scene over an existing saved run and checks both answers to the continue prompt,
 * a restart, and a prompt that cannot open. The fixture saves a run at stage 2, floor 1, loads the
 * scene and runs three frames, which brings the boot to the prompt. Neighbours keeps the two
 * callbacks so that a test can answer when it likes, and records the karma and chapter calls in
 * order. Auto-commit stays suppressed until an answer is given, so the tests check when it is
 * lifted as well as what happens to the progress.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/core_components.h"
#include "core/data/prefab_library.h"
#include "core/flow/game_manager.h"
#include "core/game_scene.h"
#include "core/save/open_saving.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/platform/null/null_platform.h"
#include "tests/core/support/game_scene_stand_ins.h"
#include "tests/support/temp_folder.h"

namespace {

// The chapter, karma and popup layers as the boot meets them: the chapter start moves the
// saved position to a new chapter's first stage, as the real one does.
struct Neighbours : engine::Component, ILinearChapterManager, IKarmaManager, IPopupCanvasManager {
    int grantsConsumed = 0;
    // The karma and chapter steps in order, a grant consumption with the run's keys then.
    std::vector<std::string> steps;
    bool promptOpens = true;
    // Empty until the prompt has opened, so tests assert on them before calling; calling an empty
    // std::function throws.
    std::function<void()> onContinue, onNewRun;

    void Awake() override {
        auto& services = GameServices::Current();
        services.Provide<ILinearChapterManager>(*this, *this);
        services.Provide<IKarmaManager>(*this, *this);
        services.Provide<IPopupCanvasManager>(*this, *this);
    }
    void BeginChapter(ChapterType) override {
        steps.push_back("begin chapter");
        ProgressSave* progress = SaveLoadDataManager::Instance()->Progress();
        // This overwrites the position in the live save. If continuing went through here after
        // loading the run, the saved 2 and 1 would turn into 0 and 0, and the stage and floor
        // checks would catch it.
        progress->currentStageIndex = 0;
        progress->currentFloorInStage = 0;
        progress->currentStageData = StageData{0, StageType::Lobby, {RoomType::Lobby}};
    }
    void BuildFromSave() override { steps.push_back("build from save"); }
    void SyncFromProgress() override {}
    void SwitchToStage(int) override {}
    bool TryAdvanceStage() override { return false; }
    void MarkStageCompleted() override {}
    bool TryGetNextChapter(ChapterType&) const override { return false; }
    const StageData* CurrentStage() const override { return nullptr; }
    void Initialize(bool, bool) override {}
    void ConsumePendingGrantsAtRunStart() override {
        ++grantsConsumed;
        steps.push_back("grants, keys " +
                        std::to_string(SaveLoadDataManager::Instance()->Runtime().inventory.keys));
    }
    void NormalizeKarma(bool, bool) override {
        steps.push_back("normalize karma " +
                        std::to_string(SaveLoadDataManager::Instance()->Runtime().karmaPoints));
    }
    bool OpenContinuePrompt(std::function<void()> cont, std::function<void()> fresh) override {
        // Refusing leaves both callbacks unset, so the caller must go on by itself: no answer will
        // ever come.
        if (!promptOpens) return false;
        onContinue = std::move(cont);
        onNewRun = std::move(fresh);
        return true;
    }
    void ResetShopInventory(const Room*) override {}
};

class GameContinueTest : public ::testing::Test {
  protected:
    // The whole boot up to the prompt happens in this constructor. Whether the prompt opens is
    // therefore a parameter, since a test body would set it too late.
    explicit GameContinueTest(bool promptOpens = true) {
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
        auto& factory = runtime.Service<PrefabLibrary>().factory();
        RegisterCoreComponents(factory);
        core_testing::RegisterGameSceneStandIns(factory);

        // A saved run in stage 2, floor 1 of its room sequence.
        SaveLoadDataManager& save = OpenSaving(runtime);
        save.BeginRun();
        ProgressSave* progress = save.Progress();
        progress->currentStageIndex = 2;
        progress->currentFloorInStage = 1;
        progress->currentStageData =
            StageData{3, StageType::Combat, {RoomType::Lobby, RoomType::Lobby}};
        save.Meta()->pendingGrants.push_back({"shield", 1});
        save.SaveCheckpoint(SaveMode::MetaOnly, true);
        // Hooked up after the checkpoint above, so writes counts only saves made from the boot
        // onwards and not the one that prepared the run.
        save.OnLocalSaved.Add([this](const GameSaveData&) { ++writes; });

        EXPECT_TRUE(RegisterGameScene(runtime));
        runtime.LoadScene(kGameSceneName);
        neighbours = &runtime.CreateGameObject("neighbours").AddComponent<Neighbours>();
        // Set before the first frame runs, because the boot asks for the prompt during the frames
        // below.
        neighbours->promptOpens = promptOpens;
        for (int i = 0; i < 3; ++i)
            runtime.RunFrame();
    }
    // Shutting down here, while all members are still alive, lets components leave with the log,
    // the write counter and the data folder in place. The save hook captures this and would
    // otherwise be able to touch members already gone.
    ~GameContinueTest() override { runtime.Shutdown(); }

    // Ties the global Application folder to a member's lifetime. Declared after temp and before
    // runtime, it is configured before the runtime starts and reset after the runtime is
    // destroyed, while the temporary folder still exists.
    struct DataFolder {
        explicit DataFolder(const std::filesystem::path& root) {
            engine::Application::Configure(root);
        }
        ~DataFolder() { engine::Application::Reset(); }
    };
    engine::testing::TempFolder temp;
    DataFolder folder{temp.Path()};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    // Owned by its game object in the runtime; this is only a way to reach it.
    Neighbours* neighbours = nullptr;
    int writes = 0;
};

TEST_F(GameContinueTest, TheBootAsksFirstAndLeavesGrantsAndSavingForTheAnswer) {
    ASSERT_TRUE(neighbours->onContinue);
    EXPECT_EQ(neighbours->grantsConsumed, 0);
    // Until the player answers, an automatic save could overwrite the stored run with the state of
    // a boot that has not yet loaded it.
    EXPECT_TRUE(SaveLoadDataManager::Instance()->IsAutoCommitSuppressed());
}

TEST_F(GameContinueTest, ContinuingEntersTheSavedStageAndFloor) {
    ASSERT_TRUE(neighbours->onContinue);
    // The answer takes effect within the call: no frame is run before the checks.
    neighbours->onContinue();
    SaveLoadDataManager* save = SaveLoadDataManager::Instance();
    EXPECT_EQ(save->Progress()->currentStageIndex, 2);
    EXPECT_EQ(save->Progress()->currentFloorInStage, 1);
    EXPECT_EQ(neighbours->grantsConsumed, 1);
    EXPECT_FALSE(save->IsAutoCommitSuppressed());
    EXPECT_FALSE(GameManager::Instance()->IsFreshRun());
}

TEST_F(GameContinueTest, ANewRunConsumesGrantsOnceAndWritesTheClearedProgress) {
    ASSERT_TRUE(neighbours->onNewRun);
    // The boot may already have written something, so only growth from this point on counts.
    int before = writes;
    neighbours->onNewRun();
    SaveLoadDataManager* save = SaveLoadDataManager::Instance();
    EXPECT_EQ(neighbours->grantsConsumed, 1);
    EXPECT_FALSE(save->IsAutoCommitSuppressed());
    EXPECT_GT(writes, before) << "the cleared progress reached the file";
    EXPECT_FALSE(save->HasRunnableProgress());
}

TEST_F(GameContinueTest, AContinuedRunsGradeIsRecomputedBeforeTheSavedRoomIsBuilt) {
    ASSERT_TRUE(neighbours->onContinue);
    SaveLoadDataManager::Instance()->Meta()->runtimeKarmaPoints = 14;
    // Drops what the boot recorded, so the indexes below count from the answer.
    neighbours->steps.clear();
    neighbours->onContinue();
    ASSERT_EQ(neighbours->steps.size(), 3u);
    EXPECT_EQ(neighbours->steps[0], "normalize karma 14") << "right after the run is loaded";
    EXPECT_EQ(neighbours->steps[2], "build from save");
}

TEST_F(GameContinueTest, ReincarnationConsumesTheGrantsOnceAfterTheResetBeforeTheLobby) {
    ASSERT_TRUE(neighbours->onNewRun);
    neighbours->onNewRun();
    // 9 differs from the 3 keys that the run has after its reset. The step recorded below reads 3,
    // so the reset came before the grants; in the opposite order it would read 9.
    SaveLoadDataManager::Instance()->Runtime().inventory.keys = 9;
    neighbours->steps.clear();
    const int before = neighbours->grantsConsumed;
    GameManager::Instance()->RestartRun();
    EXPECT_EQ(neighbours->grantsConsumed, before + 1);
    // Comparing the whole list also rules out a second grant consumption and any step after the
    // chapter begins.
    EXPECT_EQ(neighbours->steps, (std::vector<std::string>{"grants, keys 3", "begin chapter"}));
}

// A boot that cannot ask must not leave saving suppressed for the whole session.
class GameContinueWithoutPromptTest : public GameContinueTest {
  protected:
    GameContinueWithoutPromptTest() : GameContinueTest(false) {}
};

// The constructor has already run the boot, so this test only looks at the outcome: the saved
// position is kept and the run does not count as fresh, just as if the player had chosen to
// continue.
TEST_F(GameContinueWithoutPromptTest, TheSavedRunIsContinuedAndSavingResumes) {
    SaveLoadDataManager* save = SaveLoadDataManager::Instance();
    EXPECT_TRUE(log.ContainsSubstring("the continue prompt could not open"));
    EXPECT_FALSE(save->IsAutoCommitSuppressed());
    EXPECT_EQ(save->Progress()->currentStageIndex, 2);
    EXPECT_EQ(save->Progress()->currentFloorInStage, 1);
    EXPECT_FALSE(GameManager::Instance()->IsFreshRun());
    const int before = writes;
    // A cleared flag alone would not prove that saving works, so a checkpoint is made and has to
    // reach the save hook.
    save->SaveCheckpoint(SaveMode::MetaOnly, true);
    EXPECT_GT(writes, before);
}

}  // namespace
