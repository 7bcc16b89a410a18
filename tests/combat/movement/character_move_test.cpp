/*
 * Covers how CharacterMove takes a character from cell to cell by step, dash, push and jump, and
 * what happens when one movement interrupts another. Each test builds a small map, starts a
 * movement and follows three things: start and end notifications, the cells' own enter and leave
 * log, and who occupies or reserves each cell. The order matters throughout, since a cell left
 * claimed or told twice would block or mislead later movement. Frames are run by hand, so checks
 * can fall before, at or after a movement's halfway point.
 */
#include "combat/movement/character_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/character/character.h"
#include "combat/movement/grid_footprint.h"
#include "tests/combat/support/character_fixture.h"

namespace {

using character_testing::CharacterTest;
using character_testing::kFrame;
using Log = std::vector<std::string>;

class CharacterMoveTest : public CharacterTest {
  protected:
    // Writes the mover's notifications into `out` as "start 1,0" and "end 1,0".
    static void Listen(CharacterMove& mover, Log& out) {
        // The handlers keep a reference to `out`, so the log must outlive the last notification
        // sent to it.
        mover.OnMoveStart.Add(
            [&out](Character&, Grid* cell) { out.push_back("start " + At(cell)); });
        mover.OnMoveEnd.Add([&out](Character&, Grid* cell) { out.push_back("end " + At(cell)); });
    }
    // This overload would hide the base fixture's At(x, y), so the using-declaration below brings
    // that one back. A null cell is written as "none" rather than read.
    static std::string At(const Grid* cell) {
        return cell ? std::to_string(cell->x()) + "," + std::to_string(cell->y()) : "none";
    }
    using CharacterTest::At;

    // The highest the sprite child rises before `seconds`.
    float HighestHop(Character& c, double seconds) {
        float highest = 0;
        // `seconds` is a moment on the Now() clock and not a duration, which is why the caller
        // adds its own start time.
        while (Now() < seconds) {
            runtime.RunFrame();
            highest = std::max(highest, c.childTransform()->localPosition().y);
        }
        return highest;
    }
};

TEST_F(CharacterMoveTest, AStepHopsTheSpriteUnlessItSlides) {
    for (bool slide : {false, true}) {
        SCOPED_TRACE(slide ? "slide" : "hop");
        BuildMap({"..."});
        Character& hero = Spawn(0, 0);
        // Set before MoveTo, so the whole step runs in the chosen mode.
        hero.moveSystem()->isSlide = slide;
        const double start = Now();
        hero.moveSystem()->MoveTo(At(1, 0));
        const float highest = HighestHop(hero, start + 0.4);
        if (slide)
            EXPECT_EQ(highest, 0);
        else
            EXPECT_NEAR(highest, 0.3f, 0.01f);
        // The hop belongs to the sprite child alone: it must be back at exactly 0, while the
        // character itself stands on the new cell.
        EXPECT_EQ(hero.childTransform()->localPosition().y, 0);
        EXPECT_EQ(hero.transform().position(), (engine::Vec3{1, 0, 0}));
    }
}

TEST_F(CharacterMoveTest, ADashStepTakesAQuarterOfTheStepAndLeavesAtItsHalf) {
    BuildMap({"..."});
    CharacterData data = character_testing::TestData();
    // A quarter of 0.4 s makes the dash last 0.1 s, so the old cell is given up at 0.05 s. Changes
    // show only on frames, hence the tolerance of one kFrame in the checks.
    data.moveSpeed = 0.4f;
    Character& hero = Spawn(0, 0, data);
    Log notes;
    Listen(*hero.moveSystem(), notes);
    hero.moveSystem()->DashTo(At(1, 0));
    // The start is told inside DashTo, before any frame has run.
    EXPECT_EQ(notes, Log{"start 1,0"});
    const double left = RunUntilTrue([&] { return !At(0, 0)->HasMainObject(); });
    const double arrived = RunUntilTrue([&] { return notes.size() == 2; });
    EXPECT_GE(left, 0.05);
    EXPECT_LT(left, 0.05 + kFrame);
    EXPECT_GE(arrived, 0.1);
    EXPECT_LT(arrived, 0.1 + kFrame);
    EXPECT_EQ(notes, (Log{"start 1,0", "end 1,0"}));
    EXPECT_FALSE(hero.moveSystem()->IsMoving());
}

// A claim that fails keeps the character on its own cell, the sprite with it: it hops in
// place and the cell still names it afterwards.
TEST_F(CharacterMoveTest, AStepWhoseTargetCannotBeClaimedHopsInPlace) {
    for (bool ontoItself : {false, true}) {
        SCOPED_TRACE(ontoItself ? "onto its own cell" : "onto an occupied cell");
        BuildMap({"..."});
        Character& hero = Spawn(0, 0);
        Character& other = Spawn(1, 0);
        Grid* target = ontoItself ? At(0, 0) : At(1, 0);
        Log notes;
        Listen(*hero.moveSystem(), notes);
        // Spawning writes to the cell log as well, so it is emptied to leave only what the step
        // causes.
        cellLog.clear();

        const double start = Now();
        hero.moveSystem()->MoveTo(target);
        // The largest values over the whole step are kept, because a sideways slip that was undone
        // before the end would not show in the final position.
        float farthest = 0;
        float highest = 0;
        while (Now() < start + 0.4) {
            runtime.RunFrame();
            farthest = std::max(farthest, hero.transform().position().x);
            highest = std::max(highest, hero.childTransform()->localPosition().y);
        }
        EXPECT_EQ(farthest, 0);
        EXPECT_NEAR(highest, 0.3f, 0.01f);
        EXPECT_EQ(At(0, 0)->gridEntity(), &hero);
        EXPECT_EQ(At(1, 0)->gridEntity(), &other);
        EXPECT_EQ(hero.thisGrid(), At(0, 0));
        // Both notifications name the character's own cell and not the requested target. The cell
        // is told of an arrival but of no departure.
        EXPECT_EQ(notes, (Log{"start 0,0", "end 0,0"}));
        EXPECT_EQ(cellLog, Log{"enter 0,0"});
    }
}

// With the MoveSpeed stat well under the kind's step, a second step begins while the first
// one's tween still runs: the first is finished on the spot, so no cell of it stays claimed.
TEST_F(CharacterMoveTest, AStepBegunWhileTheLastStillTweensFinishesTheLastFirst) {
    BuildMap({"...."});
    Character& hero = Spawn(0, 0);
    AddToStat(hero, StatType::MoveSpeed, -0.2f, ModifierType::Const);  // 0.1 s actions
    Log notes;
    Listen(*hero.moveSystem(), notes);
    bool second = false;
    // The second step is started from the first one's completion callback, the earliest moment the
    // action allows it, while the first tween is still under way.
    ASSERT_TRUE(hero.PerformMoveAction(At(1, 0), {}, [&] {
        EXPECT_TRUE(hero.PerformMoveAction(At(2, 0), {}, [&] { second = true; }));
    }));
    RunUntilTrue([&] { return second; });
    // The first step's end comes before the second one's start. The second action has finished
    // here but its tween has not, so "end 2,0" is still missing and appears only after the extra
    // 0.3 s.
    EXPECT_EQ(notes, (Log{"start 1,0", "end 1,0", "start 2,0"}));
    EXPECT_EQ(At(0, 0)->gridEntity(), nullptr);
    RunUntil(Now() + 0.3);
    EXPECT_EQ(notes, (Log{"start 1,0", "end 1,0", "start 2,0", "end 2,0"}));
    EXPECT_EQ(At(1, 0)->gridEntity(), nullptr);
    EXPECT_EQ(At(2, 0)->gridEntity(), &hero);
    EXPECT_EQ(hero.transform().position(), (engine::Vec3{2, 0, 0}));
}

// A teleport during a step finishes the step first: otherwise the step's start cell would
// keep naming the character once the teleport had moved its previous cell on.
TEST_F(CharacterMoveTest, ATeleportDuringAStepLeavesNoCellOfTheStepClaimed) {
    BuildMap({"....."});
    Character& hero = Spawn(0, 0);
    // The reservation gives the teleport something more to release: finishing the step must clear
    // it together with the claim on the start cell.
    ASSERT_TRUE(At(1, 0)->Reserve(&hero));
    Log notes;
    Listen(*hero.moveSystem(), notes);
    hero.moveSystem()->MoveTo(At(1, 0));
    RunUntil(0.05);
    // Makes sure the step has not reached its halfway point, where the start cell is given up;
    // past it the test would no longer cover that claim.
    ASSERT_EQ(At(0, 0)->gridEntity(), &hero);

    hero.TeleportToGrid(At(4, 0));
    EXPECT_EQ(notes, (Log{"start 1,0", "end 1,0"}));
    // Gives a tween that was left running time to act. If one did, it could claim a cell again or
    // add a third notification.
    RunFrames(40);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(At(x, 0)->gridEntity(), nullptr) << x;
    EXPECT_EQ(At(1, 0)->reservedBy(), nullptr);
    EXPECT_EQ(At(4, 0)->gridEntity(), &hero);
    EXPECT_FALSE(hero.moveSystem()->IsMoving());
    EXPECT_EQ(notes.size(), 2u);
}

TEST_F(CharacterMoveTest, APushTellsTheOldCellsItLeftAndCompletesTheNewCellAtTheEnd) {
    BuildMap({"c.c."});
    Character& hero = Spawn(0, 0);
    Log notes;
    Listen(*hero.moveSystem(), notes);
    cellLog.clear();
    ASSERT_TRUE(hero.moveSystem()->PushMoveTo(At(2, 0)));
    // A push frees the old cell and claims the new one within the call, but the new cell is told
    // of the arrival only when the movement ends at 0.3 s. The cells marked c also log the cover
    // lines.
    EXPECT_EQ(cellLog, (Log{"leave 0,0", "cover leave 0,0"}));
    EXPECT_EQ(At(0, 0)->gridEntity(), nullptr);
    EXPECT_EQ(At(2, 0)->gridEntity(), &hero);
    EXPECT_EQ(hero.gridPosition(), (engine::Int2{2, 0}));
    // A push does not count as moving of its own accord: IsMoving stays false and no start or end
    // is sent.
    EXPECT_FALSE(hero.moveSystem()->IsMoving());

    const double done = RunUntilTrue([&] { return cellLog.size() == 4; });
    EXPECT_GE(done, 0.3);
    EXPECT_LT(done, 0.3 + kFrame);
    EXPECT_EQ(cellLog, (Log{"leave 0,0", "cover leave 0,0", "enter 2,0", "cover enter 2,0"}));
    EXPECT_EQ(hero.transform().position(), (engine::Vec3{2, 0, 0}));
    EXPECT_TRUE(notes.empty());
}

TEST_F(CharacterMoveTest, APushIsRefusedUnlessTheWholeFootprintFitsAtTheTarget) {
    // A 2 x 2 character at (0, 0) pushed to (1, 0) needs (1, 0), (2, 0), (1, 1), (2, 1).
    struct Case {
        const char* name;
        std::vector<std::string> map;
        engine::Int2 blocker;  // a character placed there; (-1, -1) for none
        bool fits;
    };
    // The target footprint overlaps the pushed character's own cells (1, 0) and (1, 1), which must
    // not count as occupied. On the map three cells wide x = 1 and 2 still fit, while on the one
    // two cells wide x = 2 lies outside.
    for (const Case& test : {
             Case{"free", {"....", "...."}, {-1, -1}, true},
             Case{"a character on a footprint cell", {"....", "...."}, {2, 1}, false},
             Case{"a wall on a footprint cell", {"..#.", "...."}, {-1, -1}, false},
             Case{"the map's edge", {"...", "..."}, {-1, -1}, true},
             Case{"past the map's edge", {"..", ".."}, {-1, -1}, false},
         }) {
        SCOPED_TRACE(test.name);
        BuildMap(test.map);
        CharacterData data = character_testing::TestData();
        data.gridSize = {2, 2};
        Character& big = Spawn(0, 0, data);
        Character* blocker = test.blocker.x >= 0 ? &Spawn(test.blocker.x, test.blocker.y) : nullptr;
        // Confirms that the character fits where it starts, so that a refusal can come only from
        // the target.
        ASSERT_TRUE(FootprintCells(At(0, 0), {2, 2}).has_value());
        EXPECT_EQ(big.moveSystem()->PushMoveTo(At(1, 0)), test.fits);
        EXPECT_EQ(big.thisGrid(), test.fits ? At(1, 0) : At(0, 0));
        // A refused push must leave the old claim as it was; a granted one frees (0, 0), which the
        // new footprint no longer covers.
        EXPECT_EQ(At(0, 0)->gridEntity(), test.fits ? nullptr : &big);
        // The characters leave their cells before the next case replaces the map under them.
        engine::Destroy(&big.gameObject());
        if (blocker) engine::Destroy(&blocker->gameObject());
    }
}

// A push in the middle of a step first finishes the step's bookkeeping, so the step's start
// cell is not left claimed and its arrival is still told.
TEST_F(CharacterMoveTest, APushDuringAStepFinishesTheStepFirst) {
    BuildMap({"....."});
    Character& hero = Spawn(0, 0);
    Log notes;
    Listen(*hero.moveSystem(), notes);
    ASSERT_TRUE(hero.PerformMoveAction(At(1, 0)));
    RunUntil(0.05);
    // Cleared in mid-step so that the log shows only what the push causes: the rest of the step
    // (leave 0,0 and enter 1,0), then the push's own departure from 1,0. Entering 3,0 is not in it
    // yet, as that comes when the push ends.
    cellLog.clear();
    ASSERT_TRUE(hero.moveSystem()->PushMoveTo(At(3, 0)));
    EXPECT_EQ(notes, (Log{"start 1,0", "end 1,0"}));
    EXPECT_EQ(cellLog, (Log{"leave 0,0", "enter 1,0", "leave 1,0"}));
    for (int x : {0, 1, 2})
        EXPECT_EQ(At(x, 0)->gridEntity(), nullptr) << x;
    EXPECT_EQ(At(3, 0)->gridEntity(), &hero);
    EXPECT_FALSE(hero.moveSystem()->IsMoving());
    RunUntil(0.6);
    EXPECT_EQ(hero.transform().position(), (engine::Vec3{3, 0, 0}));
    EXPECT_EQ(hero.currentState(), CharacterState::Idle);
}

TEST_F(CharacterMoveTest, CharactersOutOfPlayAreNeitherPushedNorCarriedOn) {
    BuildMap({"...."});
    Character& dead = Spawn(0, 0);
    DamageInfo lethal;
    // More than the character's health, so that this single hit kills it.
    lethal.DamageAmount = 100;
    dead.healthSystem()->TakeDamage(lethal);
    EXPECT_FALSE(dead.moveSystem()->PushMoveTo(At(1, 0)));
    // The refusal must come before the target is claimed, or a dead character would go on blocking
    // that cell.
    EXPECT_EQ(At(1, 0)->gridEntity(), nullptr);

    // Put away mid-step (back to its pool): the step is dropped with its reservation.
    Character& pooled = Spawn(2, 0);
    Log notes;
    Listen(*pooled.moveSystem(), notes);
    ASSERT_TRUE(At(3, 0)->Reserve(&pooled));
    pooled.moveSystem()->MoveTo(At(3, 0));
    RunUntil(0.05);
    pooled.gameObject().SetActive(false);
    EXPECT_EQ(At(3, 0)->reservedBy(), nullptr);
    EXPECT_FALSE(pooled.moveSystem()->IsMoving());
    // The position is noted where the step was cut off. After 40 more frames it must be the same
    // and no "end" may have been sent, which shows that the tween no longer runs.
    const engine::Vec3 where = pooled.transform().position();
    RunFrames(40);
    EXPECT_EQ(notes, Log{"start 3,0"});
    EXPECT_EQ(pooled.transform().position(), where);
}

TEST_F(CharacterMoveTest, AJumpClaimsItsTargetLeavesHalfwayAndEntersAtTheEnd) {
    BuildMap({"...."});
    Character& hero = Spawn(0, 0);
    engine::Transform& shadow = *hero.shadowTransform();
    cellLog.clear();
    bool landed = false;
    ASSERT_TRUE(hero.PerformJumpAction(At(3, 0), 2, 5, {}, [&] { landed = true; }));  // 0.6 s
    // The target is claimed when the jump begins, and the start cell is held until halfway, so for
    // the first 0.3 s of 0.6 s both cells name the character and nobody else can take the landing
    // place.
    EXPECT_EQ(At(3, 0)->gridEntity(), &hero);
    EXPECT_TRUE(hero.moveSystem()->IsMoving());
    RunUntil(0.15);
    // At 0.15 s the character is still rising, and its shadow is smaller than normal; it must be
    // back at full size on landing.
    EXPECT_LT(shadow.localScale().x, 1);
    const double left = RunUntilTrue([&] { return !At(0, 0)->HasMainObject(); });
    EXPECT_NEAR(left, 0.3, kFrame);
    RunUntilTrue([&] { return landed; });
    EXPECT_EQ(cellLog, (Log{"leave 0,0", "enter 3,0"}));
    EXPECT_EQ(hero.transform().position(), (engine::Vec3{3, 0, 0}));
    EXPECT_EQ(shadow.localScale(), engine::Vec3::One());
    EXPECT_FALSE(hero.moveSystem()->IsMoving());
}

}  // namespace
