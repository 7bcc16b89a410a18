/*
 * Checks how the singleton base finds its one instance, what it does with a second one and what it
 * answers after destruction and shutdown, plus the order in which event handlers run. The tests
 * use a small manager that counts its wake calls and a captured log whose error lines are counted.
 * Instance() and TryGetInstance() behave differently: the first searches and logs an error when it
 * finds nothing, the second does neither.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "engine/platform/null/null_platform.h"

namespace {

class TestManager : public Singleton<TestManager> {
public:
    // Stays at 1 for a manager that was set up once, even if a search found it earlier or a
    // duplicate turned up later.
    int awakeCalls = 0;

protected:
    void OnSingletonAwake() override { ++awakeCalls; }
};

// Asks for the manager while it wakes, as a manager created before another would.
class EarlyAsker : public engine::Component {
public:
    TestManager* seen = nullptr;
    // Starts as true, so reading false later proves that Awake ran and got that answer.
    bool tryGetSawIt = true;

protected:
    void Awake() override {
        TestManager* ignored = nullptr;
        // Has to be asked before Instance(), whose search could make the manager known and change
        // this answer.
        tryGetSawIt = TestManager::TryGetInstance(ignored);
        seen = TestManager::Instance();
    }
};

class SingletonTest : public ::testing::Test {
protected:
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    const std::string missingLine =
        "[TestManager] Instance is null. Ensure it exists in the first scene or allow autoCreate.";
};

TEST_F(SingletonTest, InstanceFoundBySearchBeforeItsOwnAwake) {
    engine::GameObject& holder = runtime.CreateGameObject("managers");
    // On an inactive object the manager's Awake waits for SetActive(true), while the asker wakes
    // at once and finds a manager that has not woken.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<TestManager>();
    auto& asker = runtime.CreateGameObject("asker").AddComponent<EarlyAsker>();

    EXPECT_EQ(asker.seen, &manager);
    EXPECT_FALSE(asker.tryGetSawIt);
    holder.SetActive(true);
    EXPECT_EQ(manager.awakeCalls, 1);
    EXPECT_TRUE(TestManager::HasInstance());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SingletonTest, ASecondInstanceDestroysItsWholeObject) {
    auto& first = runtime.CreateGameObject("first").AddComponent<TestManager>();
    engine::GameObject& second = runtime.CreateGameObject("second");
    struct Passenger : engine::Component {};
    // Ref handles compare equal to null once their component is destroyed, which plain references
    // cannot show. The passenger is added first, so it is already on the object when the duplicate
    // wakes and takes the whole object down.
    engine::Ref<Passenger> passenger(second.AddComponent<Passenger>());
    engine::Ref<TestManager> duplicate(second.AddComponent<TestManager>());

    EXPECT_EQ(TestManager::Instance(), &first);
    EXPECT_FALSE(second.alive());
    EXPECT_TRUE(duplicate == nullptr);
    EXPECT_TRUE(passenger == nullptr);
    EXPECT_EQ(first.awakeCalls, 1);
}

TEST_F(SingletonTest, AfterDestructionTheErrorRepeatsWithoutANewSearch) {
    auto& manager = runtime.CreateGameObject("m").AddComponent<TestManager>();
    runtime.Destroy(manager.gameObject());
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // Two calls give two errors: a lost instance is reported each time it is asked for.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, missingLine));

    // The loss is not final, as a manager added later takes the empty place.
    auto& replacement = runtime.CreateGameObject("m2").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &replacement);
}

TEST_F(SingletonTest, NothingAnywhereLogsOnEveryCall) {
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_FALSE(TestManager::HasInstance());
    EXPECT_EQ(TestManager::TryGetInstance(), nullptr);
    // The single error comes from Instance(); HasInstance() and TryGetInstance() stay silent.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(SingletonTest, AfterQuitInstanceIsNullWithoutALine) {
    runtime.CreateGameObject("m").AddComponent<TestManager>();
    runtime.RunFrame();
    runtime.Shutdown();
    // The answer is null as after a destroy, but without an error, so late calls during shutdown
    // do not fill the log.
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SingletonTest, ManagersSurviveSceneLoadsWhileAutoCreateIsSet) {
    runtime.RegisterScene("A", [](engine::Scene&) {
        engine::CreateGameObject("managers").AddComponent<TestManager>();
    });
    runtime.RegisterScene("B", [](engine::Scene&) {});
    runtime.LoadScene("A");
    TestManager* manager = TestManager::Instance();
    // Scene B builds no manager, so the one returned afterwards must be the one made in scene A.
    runtime.LoadScene("B");
    EXPECT_EQ(TestManager::Instance(), manager);
}

TEST_F(SingletonTest, EventsWithoutHandlersDoNothingAndHandlersRunInOrder) {
    auto& hub = runtime.CreateGameObject("hub").AddComponent<EventManager>();
    hub.OnEnemyDied.Invoke();
    std::string order;
    // Each handler appends its letter and the number, so Invoke(3) gives "a3b3" in the order of
    // adding; the reverse order would give "b3a3".
    hub.OnEnemyCountChanged.Add([&](int n) { order += "a" + std::to_string(n); });
    hub.OnEnemyCountChanged.Add([&](int n) { order += "b" + std::to_string(n); });
    hub.OnEnemyCountChanged.Invoke(3);
    EXPECT_EQ(order, "a3b3");
}

}  // namespace
