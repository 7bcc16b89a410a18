/*
 * Runs the summon effect against a 6 x 6 map and checks what ends up on the cell, in the room and
 * in the pools. The effect gets its place from the context's effect position, and the kind of
 * object in the template decides the rule: an enemy needs the cell to itself, while a cover can
 * share it. An object that cannot be placed must go back to the pools, so the tests look at the
 * pools as well as at the map.
 */
#include "combat/execution/summon_effect_module.h"

#include <gtest/gtest.h>

#include "combat/execution/effect_context.h"
#include "tests/combat/enemy/enemy_fixture.h"
#include "world/grid/grid_cover.h"

using namespace enemy_testing;

namespace {

// Entering and leaving have no effect on this cover, so whatever a case observes comes from the
// summon itself.
class CircleCover final : public GridCover {
  public:
    void OnCharacterEnter(Character*) override {}
    void OnCharacterLeave(Character*) override {}
};

class SummonEffectTest : public EnemyTest {
  protected:
    void SetUp() override {
        BuildMap(std::vector<std::string>(6, "......"));
        slime = &AddKind(EnemyType::Slime, character_testing::TestData(), LootTableID::None);
    }

    // This overload hides the base fixture's At(x, y), which is why the tests reach a cell through
    // EnemyTest::At.
    static EffectContext At(engine::Vec3 position) {
        EffectContext context;
        context.effectPosition = position;
        return context;
    }

    const engine::ObjectTemplate* slime = nullptr;
    engine::ObjectTemplate circle{"Summon_Circle", [](engine::GameObject& root) {
                                      root.AddComponent<engine::SpriteRenderer>("Circle");
                                      root.AddComponent<CircleCover>();
                                  }};
    engine::ObjectTemplate plain{"Plain", [](engine::GameObject&) {}};
};

TEST_F(SummonEffectTest, AnEnemyJoinsTheRoomAsSummonedAndUncounted) {
    TakeForRoom(EnemyType::Slime, 0, 0);  // the room's own fight goes on
    SummonEffectModule summon;
    summon.summonObject = slime;
    // The fractional point belongs to cell (3, 2), and the enemy must stand at the cell's own
    // position, not at (3.2, 2.4).
    summon.Execute(At({3.2f, 2.4f, 0}));

    Enemy* summoned = dynamic_cast<Enemy*>(EnemyTest::At(3, 2)->gridEntity());
    ASSERT_NE(summoned, nullptr);
    EXPECT_TRUE(summoned->isSummonedEnemy);
    EXPECT_EQ(summoned->transform().position(), engine::Vec3(3, 2, 0));
    EXPECT_EQ(room.summonedEnemyCount(), 1u);
    // Two slimes are on the map now, but the count covers just the room's own one.
    EXPECT_EQ(room.GetAliveEnemyCount(), 1) << "never counted, so it holds no exit";

    // Its death drops nothing, and leaving the room takes it away.
    KillInFrame(*summoned);
    RunUntil(Now() + 1);
    EXPECT_TRUE(Drops().empty());
    room.DeactivateRoom();
    EXPECT_EQ(room.summonedEnemyCount(), 0u);
}

TEST_F(SummonEffectTest, WhereTheCellIsTakenOrMissingNothingComes) {
    Character& occupant = Spawn(2, 2);
    struct Case {
        const char* what;
        bool circleTemplate;
        bool isGridEntity;
        engine::Vec3 position;
        bool summoned;
    };
    // The flag on its own makes a cover follow the enemy rule: the same circle on the same
    // occupied cell is placed without it and refused with it. The last case aims at x = 40, past
    // the 6 columns, where there is no cell at all.
    const Case cases[] = {
        {"an enemy needs a free cell", false, false, {2, 2, 0}, false},
        {"an enemy marked as a grid entity too", false, true, {2, 2, 0}, false},
        {"a cover shares the cell", true, false, {2, 2, 0}, true},
        {"a cover marked as a grid entity does not", true, true, {2, 2, 0}, false},
        {"no cell outside the map", false, false, {40, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SummonEffectModule summon;
        summon.summonObject = c.circleTemplate ? &circle : slime;
        summon.isGridEntity = c.isGridEntity;
        summon.Execute(At(c.position));
        Grid* cell = EnemyTest::At(2, 2);
        EXPECT_EQ(cell->gridEntity(), &occupant);
        EXPECT_EQ(cell->gridCovers().size(), c.summoned ? 1u : 0u);
        for (CircleCover* cover : runtime.FindObjectsByType<CircleCover>()) {
            EXPECT_EQ(cover->thisGrid(), cell);
            // The cover is detached from its cell before it goes back to the pools. Left attached,
            // it would still be counted on cell (2, 2) when the next case expects none.
            cover->GridClear();
            pools.Return(&cover->gameObject());
        }
        // The occupant was spawned directly and does not count as in play, so zero is expected
        // even though it still stands on the map.
        EXPECT_EQ(InPlay().size(), 0u) << "a refused enemy goes back to the pools";
        EXPECT_EQ(room.summonedEnemyCount(), 0u);
    }
}

TEST_F(SummonEffectTest, ATemplateThatIsNeitherWarnsAndLeavesNothingOut) {
    engine::LogCapture capture{engine::LogCapture::Silent};
    SummonEffectModule summon;
    summon.summonObject = &plain;
    EXPECT_EQ(summon.SummonOn(EnemyTest::At(1, 1)), nullptr);
    EXPECT_TRUE(capture.ContainsSubstring("'Plain' carries neither an Enemy nor a GridCover"));
    // The template has to be instantiated before its components can be looked at, so the rejected
    // instance shows up as one idle object in that template's pool.
    EXPECT_EQ(pools.IdleCount(&plain), std::optional<size_t>(1));

    summon.summonObject = nullptr;
    EXPECT_EQ(summon.SummonOn(EnemyTest::At(1, 1)), nullptr);
}

}  // namespace
