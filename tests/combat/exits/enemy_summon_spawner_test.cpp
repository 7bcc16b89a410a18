/*
 * Places summon circles on a small map and follows them from the start of the animation to their
 * return to the pools. When the animation ends the circle puts a slime on its cell, unless a
 * character or a reservation got there first or the room was left. In each case the circle itself
 * must be gone from the cell afterwards. The animator states are recorded, because the Die state
 * tells a cancelled summon from a completed one.
 */
#include "tests/combat/exits/exit_fixture.h"

namespace {

using exit_testing::ExitTest;

// A circle from the pools on a 5 x 3 map, with slimes (what it summons) and ghouls known to
// the pools, in a fight of the fixture's room.
class SummonCircleTest : public ExitTest {
  protected:
    SummonCircleTest() {
        BuildMap({".....", ".....", "....."});
        AddKind(EnemyType::Slime);
        AddKind(EnemyType::Ghoul);
    }

    EnemySummonSpawner& PlaceCircle(int x, int y) {
        engine::GameObject* object = pools.Get(&circleRecipe, At(x, y)->vector3Pos(), 0);
        auto& circle = *object->GetComponent<EnemySummonSpawner>();
        // A non-fatal check is needed here: the fatal form returns without a value, which a
        // function returning a reference cannot do.
        EXPECT_TRUE(circle.Initialize(At(x, y)));
        circle.summonAnimator()->onStateEnter.Add(
            [this](engine::Animator&, const std::string& state) { statesSeen.push_back(state); });
        return circle;
    }
    // Long enough for either animation to end and the circle to go back.
    void RunPastTheCircle() { RunUntil(Now() + 2.5); }
    std::vector<Enemy*> Slimes() {
        std::vector<Enemy*> slimes;
        for (Enemy* enemy : InPlay())
            if (enemy->enemyType == EnemyType::Slime) slimes.push_back(enemy);
        return slimes;
    }

    // The lambda runs when the pools build a circle, not when the fixture is constructed. The
    // pools are asked for circles by this recipe's address.
    engine::ObjectTemplate circleRecipe{
        "Summon_Circle", [this](engine::GameObject& root) {
            root.AddComponent<EnemySummonSpawner>();
            root.AddComponent<engine::SpriteRenderer>("SummonCircle");
            root.AddComponent<engine::Animator>(circleController);
        }};
    std::vector<std::string> statesSeen;
};

TEST_F(SummonCircleTest, ItsOwnSlimeNeitherCancelsItNorHoldsTheExit) {
    Enemy* ghoul = TakeForRoom(EnemyType::Ghoul, 0, 0);
    ASSERT_NE(ghoul, nullptr);
    EnemySummonSpawner& circle = PlaceCircle(3, 1);
    RunUntil(0.5);
    EXPECT_TRUE(Slimes().empty()) << "the slime comes when the animation ends";

    RunPastTheCircle();

    std::vector<Enemy*> slimes = Slimes();
    ASSERT_EQ(slimes.size(), 1u);
    EXPECT_EQ(slimes[0]->thisGrid(), At(3, 1));
    EXPECT_TRUE(slimes[0]->isSummonedEnemy);
    // The slime takes the circle's own cell, which would cancel the summon if anyone else did it.
    // No Die state means that the circle does not mistake its own slime for an intruder.
    EXPECT_EQ(std::count(statesSeen.begin(), statesSeen.end(), "Die"), 0);
    // The reference is still usable because a pooled object is deactivated, not destroyed.
    EXPECT_FALSE(circle.gameObject().activeSelf()) << "back in the pools";
    EXPECT_TRUE(At(3, 1)->gridCovers().empty());

    KillInFrame(*ghoul);
    // The ghoul was the one enemy the room counted, so its death clears the room although the
    // slime is alive.
    EXPECT_TRUE(room.IsCleared()) << "the summoned slime still lives";
    room.DeactivateRoom();
    EXPECT_FALSE(slimes[0]->gameObject().activeSelf()) << "leaving the room takes it away";
}

TEST_F(SummonCircleTest, LeavingTheRoomMidSummonTakesTheCircleAndSummonsNothing) {
    EnemySummonSpawner& circle = PlaceCircle(3, 1);
    // At 0.4 the animation is still running. The wait after leaving goes past its normal end,
    // where a slime would appear if the summon had not been dropped.
    RunUntil(0.4);

    room.DeactivateRoom();
    RunPastTheCircle();

    EXPECT_FALSE(circle.gameObject().activeSelf());
    EXPECT_TRUE(At(3, 1)->gridCovers().empty());
    EXPECT_TRUE(Slimes().empty());
}

// Whatever gets to the cell before the animation ends cancels the summon.
TEST_F(SummonCircleTest, ACellTakenDuringTheAnimationCancelsTheSummon) {
    struct Case {
        const char* name;
        std::function<void(Enemy&, EnemySummonSpawner&)> take;
    };
    const Case cases[] = {
        {"a character steps on it",
         [](Enemy& ghoul, EnemySummonSpawner& circle) {
             ASSERT_TRUE(ghoul.PerformMoveAction(circle.thisGrid()));
         }},
        {"a reservation",
         [](Enemy& ghoul, EnemySummonSpawner& circle) {
             circle.thisGrid()->SetReservedBy(&ghoul);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statesSeen.clear();
        EnemySummonSpawner& circle = PlaceCircle(3, 1);
        // The ghoul starts on (3, 0), next to the circle, so a single move takes it onto the cell.
        Enemy* ghoul = Take(EnemyType::Ghoul, 3, 0);
        ASSERT_NE(ghoul, nullptr);
        // The cell is taken 0.3 seconds in, before the animation ends, because the circle was
        // still free when it was placed.
        RunUntil(Now() + 0.3);
        c.take(*ghoul, circle);

        RunPastTheCircle();

        EXPECT_TRUE(Slimes().empty());
        EXPECT_FALSE(circle.gameObject().activeSelf());
        EXPECT_TRUE(At(3, 1)->gridCovers().empty());
        // Clean slate for the next case.
        At(3, 1)->SetReservedBy(nullptr);
        for (Enemy* enemy : InPlay())
            pools.Return(&enemy->gameObject());
        RunFrames(2);
    }
    // The list is cleared at the start of each case, so this looks at the states from the last
    // one, the reservation.
    EXPECT_NE(std::count(statesSeen.begin(), statesSeen.end(), "Die"), 0);
}

TEST_F(SummonCircleTest, AReusedCircleSummonsAgain) {
    PlaceCircle(3, 1);
    RunPastTheCircle();
    ASSERT_EQ(Slimes().size(), 1u);

    // The first slime still stands on (3, 1), and a taken cell cancels a summon, so the second
    // circle goes on another cell. The total of 2 includes that first slime.
    EnemySummonSpawner& again = PlaceCircle(1, 2);
    RunPastTheCircle();

    EXPECT_EQ(Slimes().size(), 2u);
    EXPECT_FALSE(again.gameObject().activeSelf());
}

}  // namespace
