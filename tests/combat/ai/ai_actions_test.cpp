// What the actions see, record and do: sight, reach, chasing, patrolling and attacking.

#include <gtest/gtest.h>

#include <vector>

#include "combat/ai/ai_decisions.h"
#include "combat/ai/attack_actions.h"
#include "combat/ai/move_actions.h"
#include "combat/ai/record_actions.h"
#include "engine/util/random.h"
#include "tests/combat/ai/ai_fixture.h"

namespace {

using ai_testing::AiTest;
using ai_testing::Fighter;

// States take these actions by pointer, and one action can serve several states. What an action
// finds or does is read from the fighter's board, its machine's timers and its character.
class AiActionsTest : public AiTest {
  protected:
    RecordNearCharacter look;
    RecordPossibleAttack reach;
    RecordClearAction clear;
    ChaseTargetAction chase;
    PatrolAction patrol;
    AttackAction strike;
    DetectEnemyDecision detect;

    // A state that runs `actions` on entry and enters itself again every tick.
    StateSO& Repeating(const std::string& name, std::vector<const ActionSO*> actions) {
        // Must stay a reference to the state MakeState returns: the transition below stores its
        // address, and the address of a local copy would dangle.
        StateSO& state = MakeState(name, std::move(actions));
        // An AND over an empty list of conditions always holds, so the state leads straight back
        // to itself and its entry actions run again.
        state.transitions.push_back(StateTransition{Operator::AND, {}, &state, nullptr});
        return state;
    }
};

TEST_F(AiActionsTest, SightSeesTheSquareAndTargetsTheNearestOfAnotherSide) {
    struct Case {
        const char* name;
        int sightRange;
        std::vector<engine::Int2> players;
        std::vector<engine::Int2> allies;
        engine::Int2 expectedTarget;  // (-1, -1): none
        size_t seen;
        Direction facing;  // turned toward the target; Down (as placed) without one
    };
    // Sight range r reaches r - 1 cells each way. From (3, 3), range 3 covers 1 to 5 on both axes:
    // (5, 5) and (1, 1) are seen, (1, 0) and (0, 3) are not. Those two are equally far, so the
    // lower column wins and (1, 1) is the target. In the ally row the ally is nearer, yet the
    // player behind it is chosen.
    for (const Case& c : {
             Case{"range 1 is the own cell", 1, {{3, 4}}, {}, {-1, -1}, 0, Direction::Down},
             Case{"range 3 is 5 x 5",
                  3,
                  {{5, 5}, {1, 1}, {1, 0}, {0, 3}},
                  {},
                  {1, 1},
                  2,
                  Direction::Left},
             Case{"allies are seen, not targeted",
                  3,
                  {{5, 3}},
                  {{3, 4}},
                  {5, 3},
                  2,
                  Direction::Right},
             Case{
                 "ties: lower column", 3, {{4, 3}, {3, 4}, {2, 3}}, {}, {2, 3}, 3, Direction::Left},
             Case{"ties: then lower row", 3, {{3, 4}, {3, 2}}, {}, {3, 2}, 2, Direction::Down},
         }) {
        SCOPED_TRACE(c.name);
        BuildOpen(7, 7);
        Fighter enemy = SpawnFighter(3, 3);
        std::vector<Character*> others;
        for (engine::Int2 p : c.players)
            others.push_back(SpawnFighter(p.x, p.y, Faction::Player).character);
        for (engine::Int2 p : c.allies)
            others.push_back(SpawnFighter(p.x, p.y, Faction::Enemy).character);
        // Tuned before Start, because starting the machine runs the entry actions at once: the
        // board is read below without a frame in between.
        Tune(enemy, AiStats{.sightRange = c.sightRange});
        Start(enemy, MakeState("Look", {&look}));
        Character* target = enemy.board->nearEenmyCharacter.get();
        EXPECT_EQ(target ? Cell(*target) : (engine::Int2{-1, -1}), c.expectedTarget);
        EXPECT_EQ(enemy.board->detectedCharacters.size(), c.seen);
        // The decision must agree with the board: true exactly when the look has left a target
        // there.
        EXPECT_EQ(detect.Decide(*enemy.machine), target != nullptr);
        EXPECT_EQ(enemy.character->direction(), c.facing);
        // The next row builds a new map, so this row's characters are destroyed first and a frame
        // is run.
        for (Character* other : others)
            runtime.Destroy(other->gameObject());
        runtime.Destroy(enemy.character->gameObject());
        RunFrames(1);
    }
}

TEST_F(AiActionsTest, TheReachRecordTakesTheFirstReadyAttackThatCoversTheTarget) {
    BuildOpen(5, 5);
    AttackData& far = MakeAttack("Far", RangeType::WorldSquare, {0, 3});
    AttackData& near = MakeAttack("Near", RangeType::DirectionalSquare, {0, 1});
    AttackData& cooling = MakeAttack("Cooling", RangeType::DirectionalSquare, {0, 1}, 0, 30);
    // The list order is the point. Cooling comes first but its cooldown of 30 is already running,
    // Far is next but does not cover the neighbouring cell, so the last one, Near, is taken.
    Fighter enemy = SpawnFighter(2, 2, Faction::Enemy, {&cooling, &far, &near});
    Fighter player = SpawnFighter(1, 2, Faction::Player);
    // The target is written to the board by hand, so the result depends on the reach action alone.
    enemy.board->nearEenmyCharacter = player.character;
    Start(enemy, MakeState("Reach", {&reach}));
    EXPECT_EQ(enemy.board->possibleAttack, &near);

    player.character->TeleportToGrid(At(0, 0));
    StateSO& again = MakeState("Again", {&reach});
    // Entering a new state runs the action again. With the target now two columns and two rows
    // away, the old attack must be cleared, not kept.
    enemy.machine->TransitionToState(&again);
    EXPECT_EQ(enemy.board->possibleAttack, nullptr);
}

TEST_F(AiActionsTest, ChasingStepsInBurstsThenPauses) {
    BuildOpen(10, 1);
    Fighter enemy = SpawnFighter(0, 0);
    Fighter player = SpawnFighter(9, 0, Faction::Player);
    // Sight range 10 reaches 9 cells, just enough for the player at the far end of the row.
    Tune(enemy, AiStats{.moveCount = 2, .sightRange = 10, .moveDelayTime = 1});
    const double t0 = Now();
    Start(enemy, Repeating("Chase", {&look, &chase}));
    RunUntil(t0 + 0.6);  // two steps of 0.25 s
    EXPECT_EQ(Cell(*enemy.character).x, 2);
    // The burst ends at 2 x 0.25 = 0.5 s and the pause lasts 1 s, so nothing moves before 1.5 s.
    RunUntil(t0 + 1.4);
    EXPECT_EQ(Cell(*enemy.character).x, 2);
    RunUntil(t0 + 1.6);
    // At 1.6 s the third step is 0.1 s old and not finished, but the character already counts as
    // being in the new cell.
    EXPECT_EQ(Cell(*enemy.character).x, 3);
    (void)player;
}

TEST_F(AiActionsTest, AfterAClearRecordTheFirstChaseStepEndsTheBurst) {
    BuildOpen(10, 1);
    Fighter enemy = SpawnFighter(0, 0);
    SpawnFighter(9, 0, Faction::Player);
    // With a full burst of 3 the enemy would stand at column 3 after 0.75 s; the clear record cuts
    // the first burst to one step.
    Tune(enemy, AiStats{.moveCount = 3, .sightRange = 10, .moveDelayTime = 1});
    StateSO& chasing = Repeating("Chase", {&look, &chase});
    const double t0 = Now();
    Start(enemy, MakeState("Forget", {&clear}, &chasing));
    // One step of 0.25 s, then the 1 s pause, then the next burst.
    RunUntil(t0 + 1.2);
    EXPECT_EQ(Cell(*enemy.character).x, 1);
    // 0.25 s of walking plus the 1 s pause ends at 1.25 s, so the next step has begun by now.
    RunUntil(t0 + 1.4);
    EXPECT_EQ(Cell(*enemy.character).x, 2);
}

TEST_F(AiActionsTest, AChaserBesideItsTargetOrWithoutAPathStays) {
    struct Case {
        const char* name;
        std::vector<std::string> map;
        engine::Int2 target;
    };
    // The wall at column 2 cuts the single row in two. Sight range 6 reaches 5 cells, so the
    // target at column 4 is within range and it is the path that fails.
    for (const Case& c : {Case{"beside", {"....."}, {1, 0}}, Case{"no path", {"..#.."}, {4, 0}}}) {
        SCOPED_TRACE(c.name);
        BuildMap(c.map);
        Fighter enemy = SpawnFighter(0, 0);
        Fighter player = SpawnFighter(c.target.x, c.target.y, Faction::Player);
        Tune(enemy, AiStats{.moveCount = 2, .sightRange = 6});
        Start(enemy, Repeating("Chase", {&look, &chase}));
        RunUntil(Now() + 1);
        EXPECT_EQ(Cell(*enemy.character), (engine::Int2{0, 0}));
        // A chase that cannot move must not stay marked as in progress, or the machine would look
        // busy with nothing to finish.
        EXPECT_FALSE(enemy.board->isActionInProgress);
        runtime.Destroy(enemy.character->gameObject());
        runtime.Destroy(player.character->gameObject());
        RunFrames(1);
    }
}

TEST_F(AiActionsTest, PatrolStepsOnceMoreThanItsIntervalHasPassedUnlessBlocked) {
    struct Case {
        const char* name;
        float roll;  // 0.9: right
        bool blocked;
        engine::Int2 expected;
    };
    for (const Case& c : {Case{"free", 0.9f, false, {3, 2}}, Case{"blocked", 0.9f, true, {2, 2}},
                          Case{"up", 0.1f, false, {2, 3}}}) {
        SCOPED_TRACE(c.name);
        // One scripted value per row. The source is declared before the scope that installs it, so
        // it is still alive when the scope ends.
        engine::ScriptedRandomSource rolls = engine::ScriptedRandomSource::FromValues({c.roll});
        engine::ScopedRandomSource scoped(rolls);
        BuildOpen(5, 5);
        Fighter enemy = SpawnFighter(2, 2);
        // A second character is spawned in every row; when it should not block, it stands at (0,
        // 2), out of the way of both steps.
        Fighter blocker = SpawnFighter(c.blocked ? 3 : 0, 2, Faction::Enemy);
        Tune(enemy, AiStats{.patrolActionTime = 1});
        const double t0 = Now();
        Start(enemy, MakeState("Patrol", {&patrol}));
        RunUntil(t0 + 0.95);
        EXPECT_EQ(Cell(*enemy.character), (engine::Int2{2, 2}));
        // No number is drawn while the interval is still running: the direction is chosen when the
        // step is due.
        EXPECT_EQ(rolls.Draws(), 0u);
        RunUntil(t0 + 1.1);
        EXPECT_EQ(Cell(*enemy.character), c.expected);
        // One draw even when the way is blocked: the patrol gives the step up and does not roll
        // for another direction.
        EXPECT_EQ(rolls.Draws(), 1u);
        runtime.Destroy(enemy.character->gameObject());
        runtime.Destroy(blocker.character->gameObject());
        RunFrames(1);
    }
}

TEST_F(AiActionsTest, AnAttackThatCannotBeginLeavesTheMachineFreeWithoutItsDelay) {
    struct Case {
        const char* name;
        float cooldown;
        bool stunned;
        bool begins;
    };
    for (const Case& c : {Case{"ready", 0, false, true}, Case{"cooling down", 30, false, false},
                          Case{"stunned", 0, true, false}}) {
        SCOPED_TRACE(c.name);
        BuildOpen(3, 3);
        AttackData& bite = MakeAttack("Bite", RangeType::DirectionalSquare, {0, 1}, 0, c.cooldown);
        Fighter enemy = SpawnFighter(1, 1, Faction::Enemy, {&bite});
        Fighter player = SpawnFighter(1, 2, Faction::Player);
        Tune(enemy, AiStats{.attackDelay = 2});
        if (c.stunned) Afflict(*enemy.character, StatusType::Stun, 5);
        enemy.board->nearEenmyCharacter = player.character;
        // The attack is put on the board by hand, past the reach action's readiness check, so the
        // attack action itself has to turn down the cooling and stunned rows.
        enemy.board->possibleAttack = &bite;
        const double t0 = Now();
        Start(enemy, MakeState("Attack", {&strike}));
        EXPECT_EQ(enemy.board->isActionInProgress, c.begins);
        RunUntil(t0 + 0.7);  // past the 0.5 s attack
        EXPECT_FALSE(enemy.board->isActionInProgress);
        // The delay of 2 s starts when the attack ends at 0.5 s, so at 0.7 s about 1.8 s are left.
        // Counted from the start of the attack it would be 1.3 s and fail. An attack that never
        // began leaves the timer at 0.
        if (c.begins)
            EXPECT_GT(enemy.machine->aiTimer(ActionTimer::WaitDelay), 1.5f);
        else
            EXPECT_EQ(enemy.machine->aiTimer(ActionTimer::WaitDelay), 0);
        runtime.Destroy(enemy.character->gameObject());
        runtime.Destroy(player.character->gameObject());
        RunFrames(1);
    }
}

}  // namespace
