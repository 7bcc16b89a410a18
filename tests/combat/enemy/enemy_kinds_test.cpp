/*
 * Checks what special enemies do when they die or land: a slime splitting, a king slime filling
 * its square, a chef turning into a mad chef, and the king slime's landing push. In the death
 * tests the kinds are registered first, one is taken from the pools and killed inside a frame, and
 * game time then runs until the successors stand on the grid. Results are read back from the
 * enemies in play and from the room, which counts its own enemies apart from summoned ones. The
 * landing test runs the push module directly, without an attack or an AI behind it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/enemy/enemy_boss.h"
#include "combat/enemy/enemy_slime.h"
#include "combat/execution/effect_context.h"
#include "combat/execution/king_slime_push_module.h"
#include "engine/core/time.h"
#include "engine/util/random.h"
#include "tests/combat/enemy/enemy_fixture.h"

namespace {

using enemy_testing::EnemyTest;

// Test stats that differ from the shared ones in footprint alone; one cell unless a size is given.
CharacterData Stats(engine::Int2 size = {1, 1}) {
    CharacterData data = character_testing::TestData();
    data.gridSize = size;
    return data;
}

class EnemyKindsTest : public EnemyTest {
  protected:
    // The time scale is global and a kill slows it, so it is put back here; otherwise a test
    // ending in slow motion would hand it to the next one.
    ~EnemyKindsTest() override { engine::Time::SetTimeScale(1); }

    // Where the enemies of `kind` now in play stand.
    std::set<std::pair<int, int>> CellsOf(EnemyType kind) {
        // Being a set, this merges enemies that share a cell, so its size counts distinct cells.
        // Enemies without a cell are left out.
        std::set<std::pair<int, int>> out;
        for (Enemy* enemy : InPlay())
            if (enemy->enemyType == kind && enemy->thisGrid())
                out.insert({enemy->thisGrid()->pos().x, enemy->thisGrid()->pos().y});
        return out;
    }
    // Unlike CellsOf, this also counts enemies that hold no cell.
    size_t CountOf(EnemyType kind) {
        size_t n = 0;
        for (Enemy* enemy : InPlay())
            n += enemy->enemyType == kind ? 1 : 0;
        return n;
    }
};

// Around the slime at (2, 2): ' ' no ground, 'c' a character, 'r' a reserved cell.
TEST_F(EnemyKindsTest, ASlimeSplitsOntoFreeGroundNeighboursOnly) {
    struct Case {
        const char* what;
        std::vector<std::string> around;  // the 3 x 3 square, top row first
        std::set<std::pair<int, int>> allowed;
        size_t minis;
    };
    const Case cases[] = {
        {"one free neighbour", {"c r", " S.", "c c"}, {{3, 2}}, 1},
        {"none", {"c r", " S ", "c c"}, {}, 0},
        {"open ground: two of the eight",
         {"...", ".S.", "..."},
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}},
         2},
    };
    // A fixed seed makes the choice among several free neighbours the same on each run.
    engine::Xorshift128 bits(11);
    engine::ScopedRandomSource scoped(bits);
    AddKind<EnemySlime>(EnemyType::Slime, Stats(), LootTableID::None);
    AddKind(EnemyType::MiniSlime, Stats(), LootTableID::None);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A ring without ground around the square, so only its cells can take a split.
        std::vector<std::string> ground{"     "};
        for (const std::string& row : c.around) {
            // Anything but a blank becomes ground, with one blank on either side: "c r" is drawn
            // as " . . ". The map ends up 5 x 5 with the square on x and y from 1 to 3.
            std::string drawn = " ";
            for (char ch : row)
                drawn += ch == ' ' ? ' ' : '.';
            ground.push_back(drawn + " ");
        }
        ground.push_back("     ");
        BuildMap(ground);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const char ch = c.around[size_t(row)][size_t(col)];
                // Rows are listed from the top while y grows upwards: the '.' in " S." is row 1,
                // column 2, which gives (3, 2).
                const int x = col + 1, y = 3 - row;
                if (ch == 'c') Spawn(x, y);
                // The reserving character stands on the corner (0, 0), outside the square, so the
                // cell itself is reserved but not occupied.
                if (ch == 'r') At(x, y)->Reserve(&Spawn(0, 0));
            }
        auto* slime = Take<EnemySlime>(EnemyType::Slime, 2, 2);
        ASSERT_NE(slime, nullptr);
        DuringFrame([&] { Kill(*slime); });
        RunUntil(Now() + 0.3);
        const std::set<std::pair<int, int>> minis = CellsOf(EnemyType::MiniSlime);
        // Two minis on one cell would count once here, so the open-ground case also proves that
        // they took different cells.
        EXPECT_EQ(minis.size(), c.minis);
        for (const auto& cell : minis)
            EXPECT_TRUE(c.allowed.contains(cell)) << cell.first << "," << cell.second;
        EXPECT_FALSE(minis.contains({2, 2})) << "never on its own death cell";
        for (Enemy* mini : InPlay())
            if (mini->enemyType == EnemyType::MiniSlime) {
                EXPECT_TRUE(mini->isSummonedEnemy);
                // The minis give up their cells before going back to the pools, and the plain
                // characters are destroyed below, so the next case starts without them.
                mini->GridClear();
                pools.Return(&mini->gameObject());
            }
        for (Character* other : runtime.FindObjectsByType<Character>())
            if (!dynamic_cast<Enemy*>(other)) runtime.Destroy(other->gameObject());
        RunFrames(1);
    }
}

TEST_F(EnemyKindsTest, TheKingSlimeFillsItsSquareAndTheRoomNeitherWaitsForNorKeepsTheSlimes) {
    // The wall in the fifth row from the top is at (3, 1), within the square around the king's
    // cell (2, 2).
    BuildMap({"........", "........", "........", "........", "...#....", "........"});
    AddKind<EnemyKingSlime>(EnemyType::KingSlime, Stats({2, 2}), LootTableID::None);
    // The slimes are plain Enemy objects, so their own death starts no further split, and they
    // leave corpses for the last part of the test.
    AddKind(EnemyType::Slime, Stats(), LootTableID::None, /*corpse=*/true);
    int cleared = 0;
    room.onRoomCleared.Add([&] { ++cleared; });
    auto* king = TakeForRoom<EnemyKingSlime>(EnemyType::KingSlime, 2, 2);
    ASSERT_NE(king, nullptr);
    Character& bystander = Spawn(1, 1);
    ASSERT_EQ(room.GetAliveEnemyCount(), 1);

    DuringFrame([&] { Kill(*king); });
    EXPECT_TRUE(room.IsCleared()) << "its only counted enemy was the king";
    EXPECT_EQ(cleared, 1);
    RunUntil(Now() + 0.4);  // 0.2 s of game time, slowed by the kill's slow motion
    // Nine cells around (2, 2), less the bystander's (1, 1) and the wall's (3, 1), leave seven
    // slimes.
    std::set<std::pair<int, int>> expected;
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            if (!(x == 1 && y == 1) && !(x == 3 && y == 1)) expected.insert({x, y});
    EXPECT_EQ(CellsOf(EnemyType::Slime), expected)
        << "the death cell included; the wall's and the bystander's cells left out";
    EXPECT_EQ(At(1, 1)->gridEntity(), &bystander);
    EXPECT_EQ(room.GetAliveEnemyCount(), 0);
    EXPECT_EQ(room.summonedEnemyCount(), expected.size());
    // Seven slimes arriving after the clear neither reopen the room nor raise the event again.
    EXPECT_EQ(cleared, 1);
    for (Enemy* slime : InPlay()) {
        if (slime->enemyType == EnemyType::Slime) {
            EXPECT_TRUE(slime->isSummonedEnemy);
        }
    }

    // One of them falls and stays as a corpse; leaving the room takes them all away.
    Enemy* fallen = nullptr;
    for (Enemy* slime : InPlay())
        if (slime->enemyType == EnemyType::Slime) fallen = slime;
    ASSERT_NE(fallen, nullptr);
    DuringFrame([&] { Kill(*fallen); });
    // Long enough for the death to play out; a kind without a corpse would be inactive by now.
    RunUntil(Now() + 2);
    ASSERT_TRUE(fallen->gameObject().activeSelf());
    // Both the corpse and the six slimes still alive must go, so the room has to keep track of
    // summoned enemies after their death too.
    room.DeactivateRoom();
    EXPECT_FALSE(fallen->gameObject().activeSelf());
    EXPECT_EQ(CountOf(EnemyType::Slime), 0u);
    EXPECT_EQ(room.summonedEnemyCount(), 0u);
}

TEST_F(EnemyKindsTest, TheChefBecomesAMadChefOnItsDeathCellOneFrameLaterWhichWaitsASecond) {
    BuildMap({".....", ".....", "....."});
    AddKind<EnemyChef>(EnemyType::Chef, Stats(), LootTableID::None);
    // This table always drops a coin, so the empty drop list at the end can only come from the mad
    // chef being summoned.
    AddKind(EnemyType::MadChef, Stats(), LootTableID::Monster_Common);
    auto* chef = TakeForRoom<EnemyChef>(EnemyType::Chef, 2, 1);
    ASSERT_NE(chef, nullptr);

    DuringFrame([&] { Kill(*chef); });
    // The frame of the death itself brings no successor; it appears in the next one.
    EXPECT_EQ(CountOf(EnemyType::MadChef), 0u);
    RunFrames(1);
    ASSERT_EQ(CellsOf(EnemyType::MadChef), (std::set<std::pair<int, int>>{{2, 1}}));
    Enemy* mad = nullptr;
    for (Enemy* enemy : InPlay())
        if (enemy->enemyType == EnemyType::MadChef) mad = enemy;
    ASSERT_NE(mad, nullptr);
    EXPECT_TRUE(mad->isSummonedEnemy);
    EXPECT_TRUE(room.IsCleared());
    const double born = Now();
    // The two checks bracket the one-second wait, 0.05 s to either side.
    RunUntil(born + 0.95);
    EXPECT_FALSE(mad->AiMachine()->isActiveAI());
    RunUntil(born + 1.05);
    EXPECT_TRUE(mad->AiMachine()->isActiveAI());

    Kill(*mad);
    EXPECT_TRUE(Drops().empty()) << "a transformed enemy drops nothing";
}

TEST_F(EnemyKindsTest, TheKingSlimesLandingPushesTheRowAsideThenTakesItsCells) {
    BuildMap(std::vector<std::string>(9, std::string(11, '.')));
    // A plain Enemy will do, since the push module is executed by hand below.
    AddKind(EnemyType::KingSlime, Stats({2, 2}), LootTableID::None);
    Enemy* king = Take(EnemyType::KingSlime, 0, 0);
    ASSERT_NE(king, nullptr);
    king->GridClear();  // vanished for the jump
    Character& left = Spawn(4, 4);
    Character& centre = Spawn(5, 4);
    Character& right = Spawn(6, 4);
    Character& above = Spawn(6, 5);  // on the slime's upper row, not in the landing row
    Character& aside = Spawn(5, 7);

    // The module is given just the caster and the landing point; the king holds no cell at this
    // moment.
    EffectContext context;
    context.CasterObject = &king->gameObject();
    context.effectPosition = engine::Vec3(5, 4, 0);
    KingSlimePushModule().Execute(context);
    RunFrames(40);

    // Four different cells at the end mean that no two pushed characters were put on the same one.
    std::set<Grid*> landed;
    for (Character* pushed : {&left, &centre, &right, &above}) {
        Grid* cell = pushed->thisGrid();
        ASSERT_NE(cell, nullptr);
        const engine::Int2 p = cell->pos();
        // The cleared row is x 4 to 6 at y 4, one cell wider than the king: (4, 4) must be emptied
        // although he does not take it.
        EXPECT_FALSE(p.y == 4 && p.x >= 4 && p.x <= 6) << p.x << "," << p.y;
        // The upper row of his 2 x 2 must be empty as well, which is why the character on (6, 5)
        // has to move.
        EXPECT_FALSE((p.x == 5 || p.x == 6) && p.y == 5) << p.x << "," << p.y;
        landed.insert(cell);
    }
    EXPECT_EQ(landed.size(), 4u);
    EXPECT_EQ(aside.thisGrid(), At(5, 7)) << "outside the row: not pushed";
    std::set<std::pair<int, int>> footprint;
    for (const Grid* cell : king->occupiedGrids())
        footprint.insert({cell->pos().x, cell->pos().y});
    // A 2 x 2 footprint grows right and up from its own cell, here (5, 4).
    EXPECT_EQ(footprint, (std::set<std::pair<int, int>>{{5, 4}, {5, 5}, {6, 4}, {6, 5}}));
    EXPECT_EQ(king->thisGrid(), At(5, 4));
}

}  // namespace
