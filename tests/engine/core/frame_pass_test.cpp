// The Start, Update and LateUpdate passes skip components with nothing to do there, and
// still call everyone else in creation order as objects come, go, sleep and wake.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

// Logs by reference into the test's vector and writes nothing on disable or destroy. That matters
// because the vector is declared after the runtime and is gone by the time the runtime tears its
// components down.
class Ticker : public Component {
  public:
    Ticker(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

  protected:
    void Start() override { log_.push_back(tag_ + ".S"); }
    void Update() override { log_.push_back(tag_ + ".U"); }
    void LateUpdate() override { log_.push_back(tag_ + ".L"); }

  private:
    std::vector<std::string>& log_;
    std::string tag_;
};

class OnlyLate : public Component {
  public:
    explicit OnlyLate(std::vector<std::string>& log) : log_(log) {}

  protected:
    void LateUpdate() override { log_.push_back("late.L"); }

  private:
    std::vector<std::string>& log_;
};

// Gives the passes a component with no hook of its own to skip. The add helper puts one ahead of
// each Ticker, so a skip that disturbed its neighbours would show in the log.
class Idle : public Component {};

using Calls = std::vector<std::string>;

TEST(FramePassTest, EveryCallOfEveryComponentStillComesInCreationOrder) {
    NullPlatform platform;
    Runtime runtime(platform);
    Calls log;
    auto add = [&](const std::string& tag) -> GameObject& {
        GameObject& object = runtime.CreateGameObject(tag);
        object.AddComponent<Idle>();
        object.AddComponent<Ticker>(log, tag);
        return object;
    };
    GameObject& a = add("a");
    GameObject& idle = runtime.CreateGameObject("idle");
    idle.AddComponent<Idle>();
    GameObject& b = add("b");
    b.AddComponent<OnlyLate>(log);
    GameObject* c = nullptr;

    struct Step {
        std::function<void()> before;
        Calls expected;
    };
    // The steps share one runtime, so each expectation builds on the state left by the previous
    // ones.
    const std::vector<Step> steps = {
        {[] {}, {"a.S", "b.S", "a.U", "b.U", "a.L", "b.L", "late.L"}},
        // Idle components have dropped out by now; the others are called as before.
        {[] {}, {"a.U", "b.U", "a.L", "b.L", "late.L"}},
        {[&] {
             runtime.Destroy(idle);
             a.GetComponent<Ticker>()->SetEnabled(false);
             // Created before the frame begins, so c gets its Start ahead of b's Update. It is the
             // newest object and therefore comes last in both later passes.
             c = &add("c");
         },
         {"c.S", "b.U", "c.U", "b.L", "late.L", "c.L"}},
        {[&] {
             // Back on, a takes its old place ahead of c and gets no second Start. Deactivating b
             // silences both its Ticker and its OnlyLate.
             a.GetComponent<Ticker>()->SetEnabled(true);
             b.SetActive(false);
         },
         {"a.U", "c.U", "a.L", "c.L"}},
        {[&] {
             b.SetActive(true);
             runtime.Destroy(*c);
         },
         {"a.U", "b.U", "a.L", "b.L", "late.L"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        steps[i].before();
        log.clear();
        runtime.RunFrame();
        EXPECT_EQ(log, steps[i].expected);
    }
}

// Services record when they are made and unmade; the first asks for the second while it
// is being made.
Calls serviceLog;

struct Second : RuntimeService {
    explicit Second(Runtime&) { serviceLog.push_back("make second"); }
    ~Second() override { serviceLog.push_back("unmake second"); }
};

struct First : RuntimeService {
    // Asking for Second here finishes its constructor first, so "make second" precedes "make
    // first". Teardown runs the other way, which keeps the pointer valid while First is destroyed.
    explicit First(Runtime& runtime) : second(&runtime.Service<Second>()) {
        serviceLog.push_back("make first");
    }
    ~First() override { serviceLog.push_back("unmake first"); }
    Second* second;
};

TEST(FramePassTest, EachRuntimeHasItsOwnServicesMadeOnceAndUnmadeInReverse) {
    serviceLog.clear();
    NullPlatform platform;
    {
        Runtime one(platform);
        // TryService only looks: it gives null until Service has made the instance.
        EXPECT_EQ(one.TryService<First>(), nullptr);
        First& first = one.Service<First>();
        EXPECT_EQ(&one.Service<First>(), &first);
        EXPECT_EQ(one.TryService<First>(), &first);
        EXPECT_EQ(one.TryService<Second>(), first.second);
        {
            Runtime two(platform);
            EXPECT_EQ(two.TryService<First>(), nullptr);
            EXPECT_NE(&two.Service<Second>(), first.second);
        }
        EXPECT_EQ(Runtime::Current().TryService<First>(), &first);
    }
    // The middle pair belongs to the inner runtime, which made its own Second and no First.
    EXPECT_EQ(serviceLog, (Calls{"make second", "make first", "make second", "unmake second",
                                 "unmake first", "unmake second"}));
}

}  // namespace
}  // namespace engine
