/*
 * Pins down when the two kinds of trap act: Trap reacts to characters stepping on or off its cell,
 * InstalledTrap occupies its cell and fires by itself on a cooldown. The Counting classes override
 * the hooks to count calls, and TrapTest places them on an open 5 x 3 map. Time advances only when
 * a test runs frames, so the exact counts depend on how many frames or seconds each test lets
 * pass.
 */
#include "world/exits/trap.h"

#include "tests/combat/exits/exit_fixture.h"

namespace {

using exit_testing::ExitTest;

class CountingTrap : public Trap {
  public:
    int triggers = 0;
    int armed = 0;
    int disarmed = 0;
    void OnTrapTriggered(Character*) override { ++triggers; }
    void OnArmed() override { ++armed; }
    void OnDisarmed() override { ++disarmed; }
};

class CountingInstalledTrap : public InstalledTrap {
  public:
    int fired = 0;
    int activated = 0;
    int deactivated = 0;
    int removed = 0;
    // Returned by CanFire, so a test can hold the trap back while its cooldown has already run
    // out.
    bool ready = true;
    void Fire() override { ++fired; }
    bool CanFire() const override { return ready; }
    void OnActivated() override { ++activated; }
    void OnDeactivated() override { ++deactivated; }
    void OnTrapRemoved() override { ++removed; }
};

class TrapTest : public ExitTest {
  protected:
    TrapTest() { BuildMap({".....", ".....", "....."}); }

    // Fields are set before the trap wakes, as a template sets them.
    CountingTrap& PlaceTrap(int x, int y, Trap::TriggerCondition condition) {
        engine::GameObject& object = runtime.CreateGameObject("trap");
        object.SetActive(false);
        auto& trap = object.AddComponent<CountingTrap>();
        trap.triggerCondition = condition;
        object.SetActive(true);
        EXPECT_TRUE(trap.Initialize(At(x, y)));
        return trap;
    }
    CountingInstalledTrap& Install(int x, int y, float cooldown) {
        auto& trap = runtime.CreateGameObject("installed").AddComponent<CountingInstalledTrap>();
        // Set before Initialize and before any frame runs, so the first shot already uses this
        // cooldown.
        trap.fireCooldown = cooldown;
        EXPECT_TRUE(trap.Initialize(At(x, y)));
        return trap;
    }
    // Walks `who` one cell and lets the step finish.
    void Step(Character& who, int x, int y) {
        ASSERT_TRUE(who.PerformMoveAction(At(x, y)));
        RunUntil(Now() + 1);
    }
};

TEST_F(TrapTest, TheConditionSaysWhichStepsSetItOff) {
    // Both counts are running totals for one trap. With Both, stepping on gives 1 and stepping off
    // makes it 2; with OnEnter the total stays 1 after leaving.
    struct Case {
        Trap::TriggerCondition condition;
        int afterEnter;
        int afterLeave;
    };
    const Case cases[] = {
        {Trap::TriggerCondition::None, 0, 0},
        {Trap::TriggerCondition::OnEnter, 1, 1},
        {Trap::TriggerCondition::OnLeave, 0, 1},
        {Trap::TriggerCondition::Both, 1, 2},
    };
    Character& walker = Spawn(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.condition));
        CountingTrap& trap = PlaceTrap(2, 1, c.condition);
        Step(walker, 2, 1);
        EXPECT_EQ(trap.triggers, c.afterEnter);
        Step(walker, 1, 1);
        EXPECT_EQ(trap.triggers, c.afterLeave);
        EXPECT_EQ(trap.HasBeenTriggered(), c.afterLeave > 0);
        EXPECT_TRUE(trap.IsArmed()) << "a trigger does not disarm";
        // One walker serves all the cases and is back on (1, 1) by now. Clearing the trap frees
        // (2, 1) for the next one; otherwise the next steps would meet two traps.
        trap.GridClear();
    }
}

TEST_F(TrapTest, OnlyAnArmedTrapAndACharacterSetItOff) {
    Character& walker = Spawn(1, 1);
    CountingTrap& trap = PlaceTrap(2, 1, Trap::TriggerCondition::None);
    trap.TryTrigger(nullptr);
    EXPECT_EQ(trap.triggers, 0);

    // The second Disarm changes nothing, so the hook is counted once.
    trap.Disarm();
    trap.Disarm();
    trap.TryTrigger(&walker);
    EXPECT_EQ(trap.triggers, 0);
    EXPECT_EQ(trap.disarmed, 1);

    // Resetting with true arms the trap again, and it then goes off on both calls: having been
    // triggered does not use it up.
    trap.ResetTrap(true);
    trap.TryTrigger(&walker);
    trap.TryTrigger(&walker);
    EXPECT_EQ(trap.triggers, 2);
    EXPECT_EQ(trap.armed, 1);
    // The argument false does not disarm: it clears the triggered mark and leaves an armed trap
    // armed.
    trap.ResetTrap(false);
    EXPECT_FALSE(trap.HasBeenTriggered());
    EXPECT_TRUE(trap.IsArmed());
}

TEST_F(TrapTest, AnInstalledTrapHoldsItsCellAndFiresOnItsCooldown) {
    CountingInstalledTrap& trap = Install(2, 1, 0.5f);
    EXPECT_EQ(At(2, 1)->gridEntity(), &trap);
    EXPECT_TRUE(trap.BlocksMovement(MovementType::Ground));
    EXPECT_EQ(trap.activated, 1);

    // With 0.5 s between shots, they come at the start and shortly after 0.5, 1.0 and 1.5 s, which
    // makes four by 1.6 s.
    RunUntil(1.6);
    // Fires at once, then again each time 0.5 s have run out (a frame after).
    EXPECT_EQ(trap.fired, 4);

    trap.GridClear();
    EXPECT_EQ(trap.removed, 1);
    EXPECT_FALSE(At(2, 1)->HasMainObject());
}

TEST_F(TrapTest, WithNoCooldownItFiresEveryFrameAndReactivatedItStartsReady) {
    CountingInstalledTrap& trap = Install(2, 1, 0);
    RunFrames(5);
    EXPECT_EQ(trap.fired, 5);

    // The new cooldown takes effect with the sixth shot, which leaves about 10 s to wait.
    // Switching the trap off and on drops that wait to 0, so the seventh shot comes on the very
    // next frame.
    trap.fireCooldown = 10;
    RunFrames(1);
    trap.SetActive(false);
    RunFrames(3);
    EXPECT_EQ(trap.fired, 6);
    trap.SetActive(true);
    EXPECT_EQ(trap.CooldownRemaining(), 0);
    RunFrames(1);
    EXPECT_EQ(trap.fired, 7);
    EXPECT_EQ(trap.deactivated, 1);
}

TEST_F(TrapTest, ATrapThatCannotFireTriesAgainEachFrame) {
    CountingInstalledTrap& trap = Install(2, 1, 5);
    // A refused shot costs no cooldown: once `ready` turns true the trap fires on the next frame
    // instead of waiting 5 s.
    trap.ready = false;
    RunFrames(3);
    EXPECT_EQ(trap.fired, 0);
    trap.ready = true;
    RunFrames(1);
    EXPECT_EQ(trap.fired, 1);
    // ForceFire does not wait for the cooldown, which the shot just before has set to 5 s.
    trap.ForceFire();
    EXPECT_EQ(trap.fired, 2);
    EXPECT_FLOAT_EQ(trap.CooldownRemaining(), 5);
}

}  // namespace
