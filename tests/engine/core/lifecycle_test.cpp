/*
 * Pins down when component hooks fire as objects are created, activated, disabled and destroyed,
 * and as the application quits. A recording component appends its tag and hook name to one global
 * journal, and the tests compare that journal after driving the runtime by hand. Creation and
 * activation write to it at once, while Start and the update hooks need a frame. Liveness is
 * checked separately through Ref, which tells a destroyed object from a freed one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

// Global rather than in the fixture, so hooks that fire while the runtime is being destroyed still
// have somewhere to write. SetUp clears it because the tests share it.
std::vector<std::string> journal;

class Recorder : public Component {
  public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (updates_++ < 1) Note("Update");
    }
    void LateUpdate() override {
        if (lateUpdates_++ < 1) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override {
        Note(focused ? "Focus(true)" : "Focus(false)");
    }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const std::string& hook) { journal.push_back(tag_ + "." + hook); }
    std::string tag_;
    int updates_ = 0;
    int lateUpdates_ = 0;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    NullPlatform platform;
    Runtime runtime{platform};
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    GameObject& go = runtime.CreateGameObject("a");
    go.AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    runtime.RunFrame();
    // Both events wait in the platform until the next frame, which delivers them in the order they
    // were pushed. That frame's updates are not in the journal, since the recorder's counters
    // already stand at one.
    platform.PushEvent(PlatformEvent::MakePause(true));
    platform.PushEvent(PlatformEvent::MakeFocus(false));
    runtime.RunFrame();
    runtime.Destroy(go);
    runtime.Shutdown();

    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                 "a.LateUpdate", "a.Pause(true)", "a.Focus(false)",
                                                 "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, QuitNotifiesEveryoneBeforeTearDown) {
    runtime.CreateGameObject("a").AddComponent<Recorder>("a");
    runtime.CreateGameObject("b").AddComponent<Recorder>("b");
    runtime.RunFrame();
    journal.clear();
    platform.PushEvent(PlatformEvent::MakeQuit());
    EXPECT_EQ(runtime.Run(), 1);
    EXPECT_TRUE(runtime.quitRequested());
    runtime.Shutdown();
    EXPECT_TRUE(runtime.isQuitting());
    // Both Quit entries come before the first OnDisable, so no component has been torn down while
    // the quit is being announced; teardown then finishes a before it starts on b.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Quit", "b.Quit", "a.OnDisable", "a.OnDestroy",
                                                 "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivation) {
    GameObject& parent = runtime.CreateGameObject("parent");
    parent.SetActive(false);
    GameObject& child = runtime.CreateGameObject("child", &parent);
    child.AddComponent<Recorder>("child");
    // The child's own switch is on, but its parent's is off, so adding the component runs no hook.
    // Awake comes with the first activation and is not repeated by the second, which adds OnEnable
    // alone.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.OnDisable",
                                                 "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenEnabled) {
    GameObject& go = runtime.CreateGameObject("a");
    auto& r = go.AddComponent<Recorder>("a");
    r.SetEnabled(false);
    runtime.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    r.SetEnabled(true);
    runtime.RunFrame();
    EXPECT_EQ(journal.back(), "a.LateUpdate");
    // The journal holds seven entries by now: three from before, then OnEnable, Start, Update and
    // LateUpdate. Index 7 - 3 = 4 is Start, which the disabled frame did not use up.
    EXPECT_EQ(journal[journal.size() - 3], "a.Start");
}

// A component added while others update starts in the next frame, not this one.
class Spawner : public Component {
  protected:
    void Update() override {
        if (!spawned_) {
            spawned_ = true;
            gameObject().AddComponent<Recorder>("late");
        }
    }
    bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    runtime.CreateGameObject("spawner").AddComponent<Spawner>();
    runtime.RunFrame();
    // Awake and OnEnable ran inside AddComponent. This frame gives the newcomer no Start, Update
    // or LateUpdate; all three come in the next one.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    runtime.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                                 "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAcrossObjects) {
    GameObject& root = runtime.CreateGameObject("root");
    GameObject& child = runtime.CreateGameObject("child", &root);
    // The child gets its component first although the root object is older, which shows that the
    // passes follow the order of components and not of objects.
    child.AddComponent<Recorder>("first");
    root.AddComponent<Recorder>("second");
    journal.clear();
    runtime.RunFrame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.Start", "second.Start", "first.Update",
                                        "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyEndsLivenessAtOnceAndFreesAtFrameEnd) {
    GameObject& go = runtime.CreateGameObject("doomed");
    auto& r = go.AddComponent<Recorder>("d");
    Ref<GameObject> object(go);
    Ref<Recorder> component(r);
    runtime.RunFrame();

    runtime.Destroy(go);
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(component == nullptr);
    // Comparison with null reports liveness and changes at once; IsAllocated reports memory and
    // stays true until a frame has ended.
    EXPECT_TRUE(object.IsAllocated());
    EXPECT_TRUE(component.IsAllocated());
    EXPECT_EQ(runtime.FindFirstObjectByType<Recorder>(), nullptr);

    runtime.RunFrame();
    EXPECT_FALSE(object.IsAllocated());
    EXPECT_FALSE(component.IsAllocated());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& go = runtime.CreateGameObject("keeper");
    auto& r = go.AddComponent<Recorder>("r");
    Ref<Recorder> ref(r);
    runtime.Destroy(r);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    runtime.RunFrame();
    EXPECT_FALSE(ref.IsAllocated());
    EXPECT_TRUE(go.alive());
    EXPECT_TRUE(go.components().empty());
}

TEST_F(LifecycleTest, InstantiatedTemplateWakesAfterAllComponentsExist) {
    struct Sibling : Component {};
    struct Looker : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = GetComponent<Sibling>() != nullptr; }
    };
    // Looker is added first: had its Awake run inside AddComponent, the sibling would not exist
    // yet. Instantiate holds the hooks back until this builder has returned.
    ObjectTemplate tpl("Thing", [](GameObject& go) {
        go.AddComponent<Looker>();
        go.AddComponent<Sibling>();
        CreateGameObject("Sprite", &go);
    });
    GameObject& parent = runtime.CreateGameObject("parent");
    GameObject& made = runtime.Instantiate(tpl, {3, 4, 0}, &parent);
    EXPECT_EQ(made.name(), "Thing");
    EXPECT_TRUE(made.GetComponent<Looker>()->sawSibling);
    EXPECT_EQ(made.transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(made.parent(), &parent);
    EXPECT_NE(made.transform().Find("Sprite"), nullptr);
}

}  // namespace
}  // namespace engine
