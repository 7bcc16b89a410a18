#include <gtest/gtest.h>

#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace {

// Each holder of the popup pause keeps its own share: play stays paused until the last
// one lets go, whatever order they come and go in.
TEST(PopupPause, HoldersKeepTheirSharesApart) {
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    GameManager& game = runtime.CreateGameObject("game").AddComponent<GameManager>();
    int stack = 0, stageMap = 0, prompt = 0;
    struct Step {
        const void* holder;
        bool on;
        bool paused;
    };
    for (Step s :
         {Step{&stack, true, true}, Step{&stageMap, true, true}, Step{&stack, false, true},
          Step{&stack, false, true}, Step{&prompt, true, true}, Step{&prompt, true, true},
          Step{&stageMap, false, true}, Step{&prompt, false, false}, Step{&prompt, false, false}}) {
        game.SetPopupPause(s.holder, s.on);
        EXPECT_EQ(game.onPopupOpen, s.paused);
        EXPECT_EQ(game.HoldsPopupPause(s.holder), s.on);
        EXPECT_EQ(game.InGamePlayPauseCheck(), s.paused);
    }
}

}  // namespace
