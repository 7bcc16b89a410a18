#include <gtest/gtest.h>

#include "core/flow/game_manager.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"
#include "tests/core/save/save_test_support.h"

namespace {

// The play-time counter of the game flow, on the fixed 1/64 s step.
class PlayTimeTest : public ::testing::Test {
  protected:
    PlayTimeTest() {
        save.InitializeFromLocal();
        save.OnLocalSaved.Add([this](const GameSaveData&) { ++writes; });
        log.Clear();
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5); ++i)
            runtime.RunFrame();
    }

    save_test::ScopedDataFolder folder;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    SaveLoadDataManager& save =
        runtime.CreateGameObject("save").AddComponent<SaveLoadDataManager>();
    GameManager& game = runtime.CreateGameObject("game").AddComponent<GameManager>();
    int writes = 0;
};

// Seconds of play, then the app is paused: the flush writes the rounded seconds.
int PlaySecondsAfterPause(double seconds) {
    save_test::ScopedDataFolder folder;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    auto& save = runtime.CreateGameObject("save").AddComponent<SaveLoadDataManager>();
    save.InitializeFromLocal();
    runtime.CreateGameObject("game").AddComponent<GameManager>();
    // The pause arrives in step 1 of the next frame, before that frame's play time counts.
    for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5); ++i)
        runtime.RunFrame();
    platform.PushEvent(engine::PlatformEvent::MakePause(true));
    runtime.RunFrame();
    return save.EnsureRuntime().playSeconds;
}

TEST(PlayTimeFlushTest, RoundsHalvesToEven) {
    EXPECT_EQ(PlaySecondsAfterPause(2.5), 2);
    EXPECT_EQ(PlaySecondsAfterPause(3.5), 4);
    EXPECT_EQ(PlaySecondsAfterPause(2.75), 3);
}

TEST_F(PlayTimeTest, CountsUnscaledTimeOnlyWhileNothingPauses) {
    engine::Time::SetTimeScale(0.25f);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(game.runPlayTimeAccum(), 2.0f);

    for (bool* flag : {&game.onTransition, &game.onTeleport, &game.onGameStop, &game.onPopupOpen}) {
        *flag = true;
        RunSeconds(1);
        EXPECT_FLOAT_EQ(game.runPlayTimeAccum(), 2.0f);
        *flag = false;
    }
}

TEST_F(PlayTimeTest, EveryFiveSecondsACheckpointOnlyWhenTheSecondsChanged) {
    RunSeconds(5);
    EXPECT_EQ(save.EnsureRuntime().playSeconds, 5);

    // A flush with the same rounded value asks for nothing, not even an immediate write.
    game.FlushRunPlaytimeToRuntimeAndMaybeSave(true);
    EXPECT_EQ(writes, 0);
    // The five-second checkpoint was deferred: its write follows a quarter of a second later.
    RunSeconds(0.5);
    EXPECT_EQ(writes, 1);
}

}  // namespace
