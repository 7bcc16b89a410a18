/*
 * Runs two small components for a few frames on the null platform: a start without a state name
 * must log an error with its object's name and stay at -1, and the quest popup tester must count
 * one frame per RunFrame().
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "presentation/settings/quest_popup_ui_tester.h"
#include "presentation/settings/random_animation_start.h"

namespace {

class SmallComponentsTest : public ::testing::Test {
  protected:
    // Declared first, so it listens before the runtime exists and is still there when the runtime
    // is torn down.
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
};

TEST_F(SmallComponentsTest, ARandomStartWithoutAStateNameSaysWhereAndStartsNothing) {
    auto& start = runtime.CreateGameObject("Torch").AddComponent<RandomAnimationStart>();
    runtime.RunFrame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animation State Name is not set on Torch"));
    EXPECT_EQ(start.startedAt(), -1);
}

TEST_F(SmallComponentsTest, TheQuestPopupTesterOnlyWatchesFramesGoBy) {
    auto& tester = runtime.CreateGameObject("Tester").AddComponent<QuestPopupUITester>();
    for (int i = 0; i < 3; ++i)
        runtime.RunFrame();
    EXPECT_EQ(tester.framesSeen(), 3);
}

}  // namespace
