/*
 * Drives a spawned character through the fixture's simulated clock and checks when its actions
 * start, change cells, hit and end. Each test builds a text map, spawns a hero, requests an action
 * and steps frames until a callback, a cell or an event shows the expected change. Callbacks write
 * into a shared list of strings, so one comparison checks both that they ran and in which order.
 * Times are compared as a window from the nominal moment to about a frame later, because the clock
 * moves in whole frames. Absolute times such as 0.5 hold only because the action begins before any
 * frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/character/character.h"
#include "combat/character/character_anim_id.h"
#include "tests/combat/support/character_fixture.h"

namespace {

using character_testing::CharacterTest;
using character_testing::FakeAttacks;
using character_testing::kFrame;
using Calls = std::vector<std::string>;

class CharacterActionTest : public CharacterTest {
  protected:
    // Callbacks that write down that they ran.
    Character::Callback Note(Calls& calls, std::string what) {
        // The list is captured by reference and the text by copy, so the list has to outlive any
        // frame in which the action could still end, while the caller's string may go away at
        // once.
        return [&calls, what] { calls.push_back(what); };
    }
};

TEST_F(CharacterActionTest, BusyOrStunnedCharactersBeginNothingAndARunningActionKeepsItsEnd) {
    BuildMap({"...."});
    Character& hero = Spawn(1, 0);
    Calls calls;
    // The completion notes the state it sees rather than a fixed word, which lets the later
    // comparison prove that the character is already Idle when the completion runs.
    ASSERT_TRUE(hero.BeginAction(CharacterState::Attacking, 0.5f, Note(calls, "start"),
                                 [&] { calls.push_back(EnumName(hero.currentState())); }));
    EXPECT_EQ(hero.currentState(), CharacterState::Attacking);
    EXPECT_FLOAT_EQ(hero.currentActionDuration(), 0.5f);
    // Refusal shows only in the return value: neither of the two "refused" notes may turn up in
    // the list compared below.
    EXPECT_FALSE(hero.BeginAction(CharacterState::Moving, 0.1f, Note(calls, "refused start"),
                                  Note(calls, "refused end")));
    // A stun stops new actions only.
    Afflict(hero, StatusType::Stun, 2);

    // Two entries mean the start and the completion. The stun was applied while the action was
    // running, so arriving here on time shows that it does not cut short what has begun.
    const double end = RunUntilTrue([&] { return calls.size() == 2; });
    // The state is Idle again before the completion runs.
    EXPECT_EQ(calls, (Calls{"start", "Idle"}));
    // The completion belongs to the first frame at or past 0.5 s, hence a closed lower bound and a
    // window one frame wide.
    EXPECT_GE(end, 0.5);
    EXPECT_LT(end, 0.5 + kFrame);
    // The elapsed time stays readable after the action has ended; it is not set back to zero with
    // the state.
    EXPECT_NEAR(hero.timeInCurrentAction(), 0.5, kFrame);

    // Idle but stunned: every action is refused and runs nothing.
    EXPECT_FALSE(hero.IsActionEnable());
    // The target is the free neighbour of (1,0), so the stun is what refuses the step, not the
    // map.
    EXPECT_FALSE(hero.PerformMoveAction(At(2, 0), Note(calls, "move"), Note(calls, "move")));
    EXPECT_FALSE(
        hero.PerformDashAction(Direction::Right, 2, Note(calls, "dash"), Note(calls, "dash")));
    EXPECT_FALSE(hero.PerformJumpAction(At(2, 0), 1, 1, Note(calls, "jump"), Note(calls, "jump")));
    EXPECT_FALSE(hero.PerformAttackAction(&swing, Note(calls, "hit"), Note(calls, "hit")));
    // Frames are run before counting so that a callback merely postponed by a refused request
    // would be caught too.
    RunFrames(40);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(hero.thisGrid(), At(1, 0));
}

// Covers the three reasons a step to a free cell is turned down. All of them leave both cells and
// both callbacks untouched, and the root alone also writes a line to the log.
TEST_F(CharacterActionTest, RefusedStepsRunNoCallbackAndARootSaysWhy) {
    const std::string rootLine = "속박 상태라 움직일 수 없습니다!";
    struct Case {
        const char* name;
        StatusType status;  // None: busy with another action instead
        bool logsRoot;
    };
    for (const Case& test :
         {Case{"busy", StatusType::None, false}, Case{"stunned", StatusType::Stun, false},
          Case{"rooted", StatusType::Root, true}}) {
        SCOPED_TRACE(test.name);
        // Emptied for each case, so that the check for the root line sees only what this case
        // logged.
        log.Clear();
        BuildMap({"..."});
        Character& hero = Spawn(0, 0);
        // Empty callbacks are accepted by BeginAction, which makes this the shortest way to keep
        // the character busy.
        if (test.status == StatusType::None)
            hero.BeginAction(CharacterState::Attacking, 1, {}, {});
        else
            Afflict(hero, test.status, 5);
        Calls calls;
        EXPECT_FALSE(hero.PerformMoveAction(At(1, 0), Note(calls, "start"), Note(calls, "end")));
        RunFrames(30);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(hero.thisGrid(), At(0, 0));
        // A refused step must not claim its target, or the cell would stay blocked for others.
        EXPECT_EQ(At(1, 0)->gridEntity(), nullptr);
        EXPECT_EQ(log.Contains(rootLine), test.logsRoot);
    }
}

// The cell order of a step that the rest of the game relies on, with the kind's step of
// 0.3 s: claimed at once, old cell left at 0.15 s, completed at 0.3 s.
TEST_F(CharacterActionTest, AStepClaimsAtOnceLeavesHalfwayAndCompletesAtItsEnd) {
    // The middle cell is marked c, and arriving on it adds "cover enter 1,0" to the log after the
    // plain "enter 1,0".
    BuildMap({".c."});
    Character& hero = Spawn(0, 0);
    // Spawning may already have touched cells, so the log is emptied to hold just the entries of
    // the step.
    cellLog.clear();
    ASSERT_TRUE(At(1, 0)->Reserve(&hero));  // as the player reserves before stepping
    std::vector<std::pair<std::string, double>> moveEnds;
    hero.moveSystem()->OnMoveEnd.Add([&](Character&, Grid* cell) {
        moveEnds.push_back({std::to_string(cell->x()), Now()});
    });
    Calls calls;
    ASSERT_TRUE(hero.PerformMoveAction(At(1, 0), Note(calls, "start"), Note(calls, "end")));
    EXPECT_EQ(calls, Calls{"start"});
    // For the first half of the step the hero is registered on both cells, so neither the cell
    // ahead nor the one behind counts as free.
    EXPECT_EQ(At(1, 0)->gridEntity(), &hero);  // from the first frame
    EXPECT_EQ(At(0, 0)->gridEntity(), &hero);
    EXPECT_TRUE(hero.moveSystem()->IsMoving());
    EXPECT_TRUE(hero.animator()->GetBool(CharacterAnimID::Move));

    // RunUntilTrue gives back the clock reading at which the condition first held, here the moment
    // the old cell lets go.
    const double left = RunUntilTrue([&] { return At(0, 0)->gridEntity() == nullptr; });
    EXPECT_GE(left, 0.15);
    EXPECT_LT(left, 0.15 + kFrame);
    EXPECT_EQ(cellLog, (Calls{"leave 0,0"}));
    // Leaving the old cell does not end the reservation; it is held until the arrival, where it is
    // checked to be gone.
    EXPECT_EQ(At(1, 0)->reservedBy(), &hero);

    const double arrived = RunUntilTrue([&] { return !moveEnds.empty(); });
    EXPECT_GE(arrived, 0.3);
    EXPECT_LT(arrived, 0.3 + kFrame);
    EXPECT_EQ(moveEnds[0].first, "1");
    EXPECT_EQ(At(1, 0)->reservedBy(), nullptr);
    EXPECT_EQ(cellLog, (Calls{"leave 0,0", "enter 1,0", "cover enter 1,0"}));
    EXPECT_EQ(calls, (Calls{"start", "end"}));
    // An exact comparison: the step must end on the cell's own position, with no remainder left
    // from the movement.
    EXPECT_EQ(hero.transform().position(), (engine::Vec3{1, 0, 0}));
    EXPECT_FALSE(hero.moveSystem()->IsMoving());
    EXPECT_FALSE(hero.animator()->GetBool(CharacterAnimID::Move));
    EXPECT_EQ(hero.gridPosition(), (engine::Int2{1, 0}));
}

// Runs a dash of up to three cells on different maps. Its length is cut to the free cells ahead,
// and a dash that cannot leave its cell still counts as begun: with the neighbour occupied the end
// column is 0, no step ends, and yet start and end both run.
TEST_F(CharacterActionTest, ADashStopsBeforeWhatBlocksItAndAlwaysRunsBothCallbacks) {
    struct Case {
        const char* name;
        std::vector<std::string> map;  // the dasher starts at column 0, dashing right
        bool occupiedSecondCell;
        int endColumn;
    };
    for (const Case& test : {
             Case{"open floor: all three cells", {"....."}, false, 3},
             Case{"a wall two cells ahead", {"..#.."}, false, 1},
             Case{"the map's edge", {".."}, false, 1},
             Case{"an occupied neighbour", {"....."}, true, 0},
         }) {
        SCOPED_TRACE(test.name);
        BuildMap(test.map);
        Character& hero = Spawn(0, 0);
        if (test.occupiedSecondCell) Spawn(1, 0);
        std::vector<int> stepEnds;
        hero.moveSystem()->OnMoveEnd.Add(
            [&](Character&, Grid* cell) { stepEnds.push_back(cell->x()); });
        Calls calls;
        // The text depends on the Dash flag at that very moment. Expecting plain "end" below
        // proves that the flag is cleared before the completion runs.
        ASSERT_TRUE(hero.PerformDashAction(Direction::Right, 3, Note(calls, "start"), [&] {
            calls.push_back(hero.animator()->GetBool(CharacterAnimID::Dash) ? "end, dashing"
                                                                            : "end");
        }));
        RunUntilTrue([&] { return calls.size() == 2; });
        EXPECT_EQ(calls, (Calls{"start", "end"}));
        EXPECT_EQ(hero.thisGrid(), At(test.endColumn, 0));
        // One step end per cell crossed, in order: end column 3 expects 1, 2, 3, and end column 0
        // expects an empty list.
        std::vector<int> expected;
        for (int x = 1; x <= test.endColumn; ++x)
            expected.push_back(x);
        EXPECT_EQ(stepEnds, expected);
        // Every cell the dasher has passed, its first one included, must be free again. With end
        // column 0 the loop has nothing to check.
        for (int x = 0; x < test.endColumn; ++x)
            EXPECT_EQ(At(x, 0)->gridEntity(), nullptr) << x;
    }
}

TEST_F(CharacterActionTest, DashCellsTakeAQuarterOfTheMoveSpeedEach) {
    BuildMap({"...."});
    Character& hero = Spawn(0, 0);  // MoveSpeed 0.3: 0.075 s a cell
    std::vector<double> arrivals;
    hero.moveSystem()->OnMoveEnd.Add([&](Character&, Grid*) { arrivals.push_back(Now()); });
    bool done = false;
    ASSERT_TRUE(hero.PerformDashAction(Direction::Right, 3, {}, [&] { done = true; }));
    RunUntilTrue([&] { return done; });
    ASSERT_EQ(arrivals.size(), 3u);
    for (size_t i = 0; i < arrivals.size(); ++i) {
        // Each cell waits its own 0.075 s from the frame the previous one ended in.
        EXPECT_GE(arrivals[i], 0.075 * static_cast<double>(i + 1)) << i;
        // Overruns add up, one frame at most per cell: the second arrival lies between 0.15 s and
        // 0.15 s plus two frames.
        EXPECT_LT(arrivals[i], (0.075 + kFrame) * static_cast<double>(i + 1)) << i;
    }
}

TEST_F(CharacterActionTest, TheHitLandsAtTheClipsAttackFrameNotAtTheActionsStart) {
    BuildMap({"..."});
    Character& hero = Spawn(0, 0);
    FakeAttacks& attacks = Attacks(hero);
    Calls calls;
    ASSERT_TRUE(hero.PerformAttackAction(&swing, Note(calls, "start"), Note(calls, "end")));
    // The attack is performed as soon as the action is accepted, but its hit is only pending; it
    // is generated later, when the clip raises its attack frame.
    EXPECT_EQ(attacks.performed, 1);
    EXPECT_TRUE(attacks.generatedAt.empty());
    EXPECT_TRUE(hero.animator()->GetBool("Swing"));

    RunUntilTrue([&] { return calls.size() == 2; });
    // The 0.5 s clip plays at speed 1 (clip length / AttackSpeed) and raises its attack frame
    // at 0.6 of it; the animator enters the state in the first frame.
    ASSERT_EQ(attacks.generatedAt.size(), 1u);
    // 0.6 of 0.5 s is 0.3 s. The window is two frames wide because entering the state and reaching
    // the event can each cost one.
    EXPECT_GE(attacks.generatedAt[0], 0.3);
    EXPECT_LT(attacks.generatedAt[0], 0.3 + 2 * kFrame);
    // The hit is used up when generated, which is why a second attack frame below produces
    // nothing.
    EXPECT_EQ(attacks.pending, nullptr);
    EXPECT_FALSE(hero.animator()->GetBool("Swing"));
    EXPECT_EQ(calls, (Calls{"start", "end"}));
    EXPECT_EQ(hero.currentState(), CharacterState::Idle);

    // The attack frame of a clip with nothing pending does nothing.
    hero.OnAttackTiming();
    EXPECT_EQ(attacks.generatedAt.size(), 1u);
}

TEST_F(CharacterActionTest, AttackRequestsRefusedOrLeftWithoutAnActionLeaveNothingPending) {
    BuildMap({"..."});
    Character& hero = Spawn(0, 0);
    FakeAttacks& attacks = Attacks(hero);
    Calls calls;

    // Still cooling down: refused, nothing begins.
    attacks.coolingDown = true;
    // A request refused for its cooldown must leave the character Idle, without having run the
    // start callback.
    EXPECT_FALSE(hero.PerformAttackAction(&swing, Note(calls, "start"), Note(calls, "end")));
    EXPECT_EQ(hero.currentState(), CharacterState::Idle);
    EXPECT_FALSE(hero.PerformAttackAction(nullptr, Note(calls, "start"), Note(calls, "end")));

    // Accepted while busy: the cooldown is spent, no action begins, and no attack is left
    // for the attack frame of the next clip that plays.
    attacks.coolingDown = false;
    hero.BeginAction(CharacterState::Moving, 0.2f, {}, {});
    EXPECT_FALSE(hero.PerformAttackAction(&swing, Note(calls, "start"), Note(calls, "end")));
    // The flag was set to false just above, so the request itself has started the cooldown
    // although no action began.
    EXPECT_TRUE(attacks.coolingDown);
    EXPECT_EQ(attacks.pending, nullptr);
    EXPECT_EQ(attacks.performed, 0);
    // Called by hand in place of another clip's attack frame: an attack still pending from the
    // refused request would be generated here.
    hero.OnAttackTiming();
    RunFrames(40);
    EXPECT_TRUE(attacks.generatedAt.empty());
    EXPECT_TRUE(calls.empty());
}

// Each case starts one action and compares the length it was given. The jump multiplies the step
// time by its rate, 0.3 x 2 = 0.6 s, and an attack with its own clip takes the clip's 0.8 s
// instead of the 0.5 s from AttackSpeed.
TEST_F(CharacterActionTest, ActionLengthsComeFromTheStatsAndAreFlooredAboveZero) {
    BuildMap({"..."});
    Character& hero = Spawn(0, 0);
    // A copy, so that the fixture's own attack stays without a clip for the plain attack case.
    AttackData clipped = swing;
    clipped.useAnimation = true;
    clipped.animClip = AttackClip{"Swing", 0.8f};
    struct Case {
        const char* name;
        std::function<bool()> act;
        float expected;
    };
    for (const Case& test : {
             Case{"step: MoveSpeed", [&] { return hero.PerformMoveAction(At(1, 0)); }, 0.3f},
             Case{"attack: AttackSpeed", [&] { return hero.PerformAttackAction(&swing); }, 0.5f},
             Case{"attack with its clip: the clip's length",
                  [&] { return hero.PerformAttackAction(&clipped); }, 0.8f},
             Case{"jump: MoveSpeed x rate", [&] { return hero.PerformJumpAction(At(1, 0), 2, 1); },
                  0.6f},
         }) {
        SCOPED_TRACE(test.name);
        // An accepted attack leaves the cooldown running, which would refuse the next attack case.
        Attacks(hero).coolingDown = false;
        ASSERT_TRUE(test.act());
        EXPECT_FLOAT_EQ(hero.currentActionDuration(), test.expected);
        RunUntilTrue([&] { return hero.currentState() == CharacterState::Idle; });
        // The step and the jump both aim at (1,0), so the hero has to be back on (0,0) before the
        // next case.
        hero.TeleportToGrid(At(0, 0));
    }

    // A MoveSpeed brought to zero (or below) still makes a step that waits a frame.
    AddToStat(hero, StatType::MoveSpeed, -1.5f, ModifierType::Percent);
    ASSERT_LT(hero.MoveSpeed(), 0);
    const double start = Now();
    ASSERT_TRUE(hero.PerformMoveAction(At(1, 0)));
    // The negative stat is replaced by the floor, so the character does enter Moving and finishes
    // on a later frame instead of within the call.
    EXPECT_FLOAT_EQ(hero.currentActionDuration(), Character::kMinActionDuration);
    EXPECT_EQ(hero.currentState(), CharacterState::Moving);
    const double end = RunUntilTrue([&] { return hero.currentState() == CharacterState::Idle; });
    // Strictly later than the start: the action may not complete inside the call that began it.
    EXPECT_GT(end, start);
    EXPECT_LT(end, start + 0.1);
}

// A completion that begins the next action must not forget that action: a reset afterwards
// still stops it.
TEST_F(CharacterActionTest, AnActionBegunFromACompletionStaysStoppable) {
    BuildMap({"..."});
    Character& hero = Spawn(0, 0);
    Calls calls;
    ASSERT_TRUE(hero.BeginAction(CharacterState::Attacking, 0.1f, {}, [&] {
        EXPECT_TRUE(hero.BeginAction(CharacterState::Moving, 0.5f, {}, Note(calls, "second end")));
    }));
    // Moving can only come from the second action, so from here on the reset has that one to stop.
    RunUntilTrue([&] { return hero.currentState() == CharacterState::Moving; });
    hero.ResetRuntimeState();
    EXPECT_EQ(hero.currentState(), CharacterState::Idle);
    // Had the reset lost hold of the second action, its completion could still write "second end"
    // during these frames.
    RunFrames(64);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
