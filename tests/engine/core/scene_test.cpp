/*
 * Tests scene loading, object lookup and the transform hierarchy. Scenes are registered as builder
 * functions that run on load, and a load replaces the active scene's objects except for protected
 * roots. Outside a frame the switch is immediate; requested during one it waits for the frame's
 * end, and an asynchronous load waits for its activation flag as well. The transform tests set up
 * their own runtime and check world against local values.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace engine {
namespace {

struct Marker : Component {
    int value = 0;
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime.RegisterScene(
            "A", [](Scene&) { CreateGameObject("inA").AddComponent<Marker>().value = 1; });
        runtime.RegisterScene(
            "B", [](Scene&) { CreateGameObject("inB").AddComponent<Marker>().value = 2; });
    }
    NullPlatform platform;
    Runtime runtime{platform};
};

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsProtectedRoots) {
    ASSERT_TRUE(runtime.LoadScene("A"));
    GameObject& manager = runtime.CreateGameObject("manager");
    runtime.DontDestroyOnLoad(manager);
    Ref<GameObject> kept(manager);
    Ref<GameObject> old(runtime.FindGameObject("inA"));
    ASSERT_TRUE(old);

    ASSERT_TRUE(runtime.LoadScene("B"));
    EXPECT_EQ(runtime.activeScene().name(), "B");
    EXPECT_TRUE(old == nullptr);
    EXPECT_TRUE(kept);
    EXPECT_EQ(runtime.FindFirstObjectByType<Marker>()->value, 2);
    EXPECT_NE(runtime.FindGameObject("manager"), nullptr);
}

TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEnd) {
    runtime.LoadScene("A");
    struct Loader : Component {
        void Update() override {
            if (!asked) {
                asked = true;
                Runtime::Current().LoadScene("B");
                sceneDuringUpdate = Runtime::Current().activeScene().name();
            }
        }
        bool asked = false;
        std::string sceneDuringUpdate;
    };
    GameObject& keeper = runtime.CreateGameObject("loader");
    // The loader sits on a protected root, so the reference below is still valid after the switch
    // and its field can be read.
    runtime.DontDestroyOnLoad(keeper);
    auto& loader = keeper.AddComponent<Loader>();
    runtime.RunFrame();
    EXPECT_EQ(loader.sceneDuringUpdate, "A");
    EXPECT_EQ(runtime.activeScene().name(), "B");
}

TEST_F(SceneTest, UnknownSceneIsAnError) {
    LogCapture capture(LogCapture::Silent);
    EXPECT_FALSE(runtime.LoadScene("Nowhere"));
    EXPECT_EQ(runtime.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "[Scene] no scene named 'Nowhere' is registered"));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    runtime.LoadScene("A");
    auto op = runtime.LoadSceneAsync("B");
    // The flag has to be cleared before a frame runs, or the load could activate. Held back,
    // progress stops at 0.9; setting the flag again completes the load within the next frame.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0);
    for (int i = 0; i < 5; ++i)
        runtime.RunFrame();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(runtime.activeScene().name(), "A");

    op->allowSceneActivation = true;
    runtime.RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_EQ(runtime.activeScene().name(), "B");
}

TEST_F(SceneTest, FindingSeesInactiveObjectsOnlyWhenAsked) {
    runtime.LoadScene("A");
    GameObject& hidden = runtime.CreateGameObject("hidden");
    hidden.SetActive(false);
    GameObject& child = runtime.CreateGameObject("deep", &hidden);
    // This marker's own object is switched on, but its parent is not, so the default search counts
    // just the one from scene A. Transform::Find goes by name and path and finds the child
    // regardless.
    child.AddComponent<Marker>().value = 7;

    EXPECT_EQ(runtime.FindObjectsByType<Marker>().size(), 1u);
    EXPECT_EQ(runtime.FindObjectsByType<Marker>(FindInactive::Include).size(), 2u);
    EXPECT_EQ(runtime.FindGameObject("deep"), nullptr);
    EXPECT_EQ(hidden.transform().Find("deep"), &child.transform());
    EXPECT_EQ(hidden.transform().Find("deep/none"), nullptr);
}

TEST(TransformTest, WorldAndLocalFollowTheParentChain) {
    NullPlatform platform;
    Runtime runtime(platform);
    GameObject& parent = runtime.CreateGameObject("parent");
    parent.transform().SetPosition({10, 5, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = runtime.CreateGameObject("child", &parent);
    child.transform().SetLocalPosition({1, 1, 0});
    // World is parent position plus scale times local: 10 + 2 * 1 = 12 and 5 + 2 * 1 = 7. Setting
    // the world position works backwards: (0 - 10) / 2 = -5 and (0 - 5) / 2 = -2.5.
    EXPECT_EQ(child.transform().position(), (Vec3{12, 7, 0}));

    child.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(child.transform().localPosition(), (Vec3{-5, -2.5f, 0}));

    GameObject& other = runtime.CreateGameObject("other");
    other.transform().SetPosition({3, 3, 0});
    // Reparenting keeps the world position by default, so local becomes 0 - 3 = -3, and the scale
    // of 2 inherited so far is kept too. The later call with false keeps the local position
    // instead.
    child.transform().SetParent(&other.transform());
    EXPECT_EQ(child.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(child.transform().localPosition(), (Vec3{-3, -3, 0}));
    EXPECT_EQ(child.transform().lossyScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(parent.children().size(), 0u);

    child.transform().SetParent(&parent.transform(), false);
    EXPECT_EQ(child.transform().localPosition(), (Vec3{-3, -3, 0}));

    LogCapture capture(LogCapture::Silent);
    // This would close a loop, so it is refused with one error and the parent stays a root.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    NullPlatform platform;
    Runtime runtime(platform);
    GameObject& off = runtime.CreateGameObject("off");
    off.SetActive(false);
    GameObject& mover = runtime.CreateGameObject("mover");
    mover.transform().SetParent(&off.transform());
    EXPECT_FALSE(mover.activeInHierarchy());
    // The mover was not switched off itself, so leaving the inactive parent is enough to make it
    // active again.
    mover.transform().SetParent(nullptr);
    EXPECT_TRUE(mover.activeInHierarchy());
}

}  // namespace
}  // namespace engine
