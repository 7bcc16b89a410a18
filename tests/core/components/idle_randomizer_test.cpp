/*
 * Checks that leaving the IdleLoop state makes IdleRandomizer roll once and store a variant in the
 * animator's idleRandom parameter, and that other exits leave it alone. A small controller is
 * parsed from JSON, and tests change states by hand through Leave while a scripted source fixes
 * the roll. Further cases cover disabling, an animator on another object and a missing animator.
 */
#include "core/components/idle_randomizer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace {

// No transitions are declared, so a state changes only when a test plays another one.
constexpr const char* kIdleMachine = R"({
    "parameters": [{"name": "idleRandom", "kind": "int"}],
    "states": [{"name": "IdleLoop", "length": 1, "loop": true},
               {"name": "Idle2", "length": 1}, {"name": "Walk", "length": 1, "loop": true}]
})";

std::shared_ptr<const engine::AnimatorController> IdleController() {
    auto loaded = engine::AnimatorControllerFromText(kIdleMachine, "idle", "idle.json");
    EXPECT_TRUE(loaded) << (loaded ? std::string() : loaded.error().message);
    return std::make_shared<const engine::AnimatorController>(std::move(loaded).value());
}

class IdleRandomizerTest : public ::testing::Test {
  protected:
    // The body runs after the members below are built, so animator is ready here. Without this
    // first evaluation there would be no idle loop for a test to leave.
    IdleRandomizerTest() {
        animator.Evaluate(0);  // enters IdleLoop
    }

    // Leaves the current state for `next`, as a transition would.
    void Leave(std::string_view next) {
        animator.Play(next);
        // A step of 0 lets the state change take effect without advancing time.
        animator.Evaluate(0);
    }

    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::GameObject& hero = runtime.CreateGameObject("Hero");
    engine::Animator& animator = hero.AddComponent<engine::Animator>(IdleController());
};

TEST_F(IdleRandomizerTest, LeavingTheIdleLoopPicksAVariantFromATenSidedRoll) {
    struct Case {
        float value;  // scripted: the roll is floor(value x 10)
        int roll;
        int variant;
    };
    // Rolls 0 and 1 give variant 1, rolls 2 and 3 give variant 2, and 4 to 9 give 0, so six rolls
    // in ten pick no variant. For example, 0.35 x 10 floors to 3 and gives 2.
    const Case cases[] = {
        {0.0f, 0, 1}, {0.15f, 1, 1}, {0.2f, 2, 2},  {0.35f, 3, 2},
        {0.4f, 4, 0}, {0.75f, 7, 0}, {0.99f, 9, 0},
    };
    hero.AddComponent<IdleRandomizer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "roll " << c.roll);
        auto source = engine::ScriptedRandomSource::FromValues({c.value});
        engine::ScopedRandomSource scoped(source);
        // No roll yields -1, so a value left from the previous case cannot pass for a new one.
        animator.SetInt("idleRandom", -1);
        Leave("Idle2");
        EXPECT_EQ(source.Draws(), 1u);
        EXPECT_EQ(animator.GetInt("idleRandom"), c.variant);
        // Going back to the loop prepares the next case, which again needs an exit from it.
        Leave("IdleLoop");
    }
}

TEST_F(IdleRandomizerTest, LeavingAnyOtherStateDrawsAndSetsNothing) {
    hero.AddComponent<IdleRandomizer>();
    // This exit from IdleLoop does roll, so it happens before the counted source is installed.
    Leave("Walk");
    auto source = engine::ScriptedRandomSource::FromValues({0.0f});
    engine::ScopedRandomSource scoped(source);
    animator.SetInt("idleRandom", 5);
    Leave("Idle2");
    Leave("Walk");
    EXPECT_EQ(source.Draws(), 0u);
    EXPECT_EQ(animator.GetInt("idleRandom"), 5);
}

TEST_F(IdleRandomizerTest, ListensOnlyWhileEnabled) {
    auto source = engine::ScriptedRandomSource::FromValues({0.0f});
    engine::ScopedRandomSource scoped(source);
    IdleRandomizer& randomizer = hero.AddComponent<IdleRandomizer>();
    randomizer.SetEnabled(false);
    Leave("Walk");
    EXPECT_EQ(source.Draws(), 0u);

    randomizer.SetEnabled(true);
    // The animator sat in Walk after the ignored exit, so it must re-enter the loop before an exit
    // can count. The value 0 then gives variant 1.
    Leave("IdleLoop");
    Leave("Walk");
    EXPECT_EQ(animator.GetInt("idleRandom"), 1);
}

TEST_F(IdleRandomizerTest, AGivenAnimatorElsewhereIsTheOneListenedTo) {
    auto source = engine::ScriptedRandomSource::FromValues({0.3f});
    engine::ScopedRandomSource scoped(source);
    // The component sits on another object, so only the animator passed in can link it to the
    // hero. 0.3 gives roll 3 and variant 2.
    runtime.CreateGameObject("brain").AddComponent<IdleRandomizer>(animator);
    Leave("Walk");
    EXPECT_EQ(animator.GetInt("idleRandom"), 2);
}

TEST(IdleRandomizerAlone, WithoutAnAnimatorItWarnsOnce) {
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    IdleRandomizer& randomizer = runtime.CreateGameObject("Prop").AddComponent<IdleRandomizer>();
    // Enabling a second time gives the component another chance to complain, and the log must
    // still hold a single entry.
    randomizer.SetEnabled(false);
    randomizer.SetEnabled(true);
    EXPECT_EQ(log.Entries(),
              (std::vector<engine::LogEntry>{
                  {engine::LogLevel::Warning,
                   "[IdleRandomizer] no Animator on 'Prop'; idle variants stay as they are"}}));
}

}  // namespace
