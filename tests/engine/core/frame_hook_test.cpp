/*
 * Checks the order in which AfterRoutines hooks run and what happens when a running hook edits the
 * hook list. The fixture's hooks append their names to one shared vector, and a test compares that
 * vector after a frame. Extra behaviour is passed as a callback that runs after the name is
 * logged, so a hook that removes itself still shows up once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

class FrameHookTest : public ::testing::Test {
  protected:
    Runtime::HookId Add(const std::string& name, int order, std::function<void()> also = {}) {
        return runtime.AddFrameHook(
            FramePhase::AfterRoutines,
            [this, name, also] {
                ran.push_back(name);
                if (also) also();
            },
            order);
    }

    NullPlatform platform;
    Runtime runtime{platform};
    std::vector<std::string> ran;
};

TEST_F(FrameHookTest, HooksRunByOrderThenByRegistration) {
    Add("b0", 0);
    Add("a-5", -5);
    Add("c0", 0);
    Add("d3", 3);
    runtime.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a-5", "b0", "c0", "d3"}));
}

TEST_F(FrameHookTest, AHookMayRemoveItselfAndLaterOnesAndAddOthersThatRunFromTheNextFrame) {
    Runtime::HookId self = 0, later = 0;
    bool added = false;
    Add("first", 0);
    // The lambda captures self and later by reference because both ids are assigned after it is
    // built; it reads them when the frame runs.
    self = Add("remover", 1, [&] {
        runtime.RemoveFrameHook(self);
        runtime.RemoveFrameHook(later);
        // Sorted both before and after the running hook; neither runs in this phase.
        if (!added) {
            added = true;
            Add("early", -1);
            Add("late", 9);
        }
    });
    later = Add("removed", 2);
    Add("last", 3);

    runtime.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "remover", "last"}));
    ran.clear();
    runtime.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "first", "last", "late"}));
}

}  // namespace
}  // namespace engine
