/*
 * Boots the game scene on a null platform and follows GameManager and GameSceneBootstrapper frame
 * by frame. Each test registers the scene, opens saving and loads the scene, in that order, and
 * then runs frames to let the boot proceed. What happened is read from two records: the calls
 * noted by FakeNeighbours and the order of lines in the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/core_components.h"
#include "core/data/prefab_library.h"
#include "core/flow/game_manager.h"
#include "core/flow/game_scene_bootstrapper.h"
#include "core/game_scene.h"
#include "core/save/open_saving.h"
#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/platform/null/null_platform.h"
#include "tests/core/support/game_scene_stand_ins.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::string>* calls = nullptr;

// Stand-ins of the music and karma layers that note what the flow asked of them.
struct FakeNeighbours : engine::Component, ISoundManager, IKarmaManager {
    // Providing the services at wake lets the flow find this one component under both interfaces.
    void Awake() override {
        GameServices::Current().Provide<ISoundManager>(*this, *this);
        GameServices::Current().Provide<IKarmaManager>(*this, *this);
    }
    void PlayDefaultBGM() override { calls->push_back("music"); }
    void PlayBlessingBGM() override {}
    void PlayShopBGM() override {}
    void PlayPotRoomBGM() override {}
    void PlaySFX(const std::string&, float) override {}
    void PlayGameOverBGM() override {}
    // The three noted calls share one list, so their order across the music and karma layers can
    // be compared, not just their number.
    void Initialize(bool, bool) override { calls->push_back("karma init"); }
    void ConsumePendingGrantsAtRunStart() override { calls->push_back("grants"); }
};

class GameBootTest : public ::testing::Test {
  protected:
    GameBootTest() {
        calls = &made;
        engine::Application::Configure(temp.Path());
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
        RegisterCoreComponents(runtime.Service<PrefabLibrary>().factory());
        runtime.Service<PrefabLibrary>().factory().Register<FakeNeighbours>("FakeNeighbours");
        core_testing::RegisterGameSceneStandIns(runtime.Service<PrefabLibrary>().factory());
    }
    // Application's folders and calls are global and would otherwise leak into the next test in
    // the same process.
    ~GameBootTest() override {
        engine::Application::Reset();
        calls = nullptr;
    }
    // Gives the position of the first entry whose message matches exactly, or SIZE_MAX when there
    // is none. A missing line therefore sorts after every line that was found.
    size_t IndexOf(const std::string& line) const {
        auto entries = log.Entries();
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const engine::LogEntry& e) { return e.message == line; });
        return it == entries.end() ? SIZE_MAX : size_t(it - entries.begin());
    }

    engine::testing::TempFolder temp;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    std::vector<std::string> made;
};

TEST_F(GameBootTest, AFreshBootBuildsTheLobbyThenLiftsSuppressionAndPlaysMusic) {
    ASSERT_TRUE(RegisterGameScene(runtime));
    OpenSaving(runtime);
    runtime.LoadScene(kGameSceneName);
    runtime.CreateGameObject("neighbours").AddComponent<FakeNeighbours>();
    for (int i = 0; i < 4; ++i)
        runtime.RunFrame();

    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->booted());
    EXPECT_TRUE(game->IsFreshRun());
    EXPECT_FALSE(game->InGamePlayPauseCheck());
    EXPECT_EQ(made, (std::vector<std::string>{"karma init", "grants", "music"}));

    size_t suppressed = IndexOf("[SaveLoad] AutoCommit Suppressed = True");
    size_t caching = IndexOf("DataManager 초기화 시작.");
    size_t lifted = IndexOf("[SaveLoad] AutoCommit Suppressed = False");
    size_t music = IndexOf("[GameManager] 새 게임 시작 - 기본 BGM 재생");
    EXPECT_LT(suppressed, caching);
    EXPECT_LT(caching, lifted);
    EXPECT_LT(lifted, music);
    // In the chain above, a missing earlier line fails by itself, since SIZE_MAX is never less
    // than anything. A missing music line would pass as the largest value, so it needs its own
    // check.
    EXPECT_NE(music, SIZE_MAX);
}

TEST_F(GameBootTest, TheBootstrapperUncoversAfterItsLimitWhenTheWorldNeverComes) {
    ASSERT_TRUE(RegisterGameScene(runtime));
    OpenSaving(runtime);
    runtime.LoadScene(kGameSceneName);
    auto* bootstrapper = runtime.FindFirstObjectByType<GameSceneBootstrapper>();
    ASSERT_NE(bootstrapper, nullptr);
    // After 5 * 64 = 320 frames the scene must still be covered, and after 64 more, 384 in all, it
    // must be uncovered. The limit thus lies between the two, and reaching it leaves a log line
    // saying what was waited for.
    for (int i = 0; i < 64 * 5; ++i)
        runtime.RunFrame();
    EXPECT_FALSE(bootstrapper->uncovered());
    for (int i = 0; i < 64; ++i)
        runtime.RunFrame();
    EXPECT_TRUE(bootstrapper->uncovered());
    EXPECT_TRUE(
        log.ContainsSubstring("[GameSceneBootstrapper] the stage, chapter, pools or player 0"));
}

TEST_F(GameBootTest, GetCharacterByIndexOutsideTheListIsNothing) {
    ASSERT_TRUE(RegisterGameScene(runtime));
    OpenSaving(runtime);
    runtime.LoadScene(kGameSceneName);
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetCharacterByIndex(-1), nullptr);
    // No frame has run since the load and no player has joined, so even index 0 is outside the
    // list and gives null rather than a bad access.
    EXPECT_EQ(game->GetCharacterByIndex(0), nullptr);
    EXPECT_EQ(game->GetCharacterByIndex(1), nullptr);
}

TEST_F(GameBootTest, TheCameraFollowIsLetGoWithItsSceneAndFoundInTheNextOne) {
    ASSERT_TRUE(RegisterGameScene(runtime));
    OpenSaving(runtime);
    runtime.LoadScene(kGameSceneName);
    runtime.RunFrame();
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->MainCameraFollow(), nullptr) << "the scene's camera is found at wake";

    runtime.LoadScene(kGameSceneName);  // the old scene's camera goes with it
    runtime.RunFrame();
    ASSERT_EQ(GameManager::Instance(), game) << "the manager outlives its scene";
    // The manager hands out an interface, so a cross-cast to Component is needed to reach the
    // object behind it. Comparing with the old camera's address would prove little, since memory
    // can be reused; being active in the hierarchy shows that this camera is alive.
    auto* camera = dynamic_cast<engine::Component*>(game->MainCameraFollow());
    ASSERT_NE(camera, nullptr) << "the new scene's camera";
    EXPECT_TRUE(camera->gameObject().activeInHierarchy());
    // The scene stays loaded and only the camera goes. After the next frame the getter has to
    // answer null, as callers have no other way to learn that the object is gone.
    engine::Runtime::Current().Destroy(camera->gameObject());
    runtime.RunFrame();
    EXPECT_EQ(game->MainCameraFollow(), nullptr) << "never a pointer into a gone object";
}

}  // namespace
