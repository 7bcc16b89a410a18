/*
 * Checks the life of an ordinary enemy: health set at initialization, the cells its footprint
 * claims and gives up, its death with loot, event and room count, the corpse or the return to the
 * pools, and the health bar. Enemies come from the fixture's pools and stand on a map built by
 * each test, and killing them goes through their health system. Where the Die clip matters the
 * kill happens inside a frame; elsewhere it is called directly, because the drop, the event and
 * the room count are settled within the call.
 */
#include "combat/enemy/enemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "combat/enemy/hp_bar_behaviour.h"
#include "tests/combat/enemy/enemy_fixture.h"

namespace {

using enemy_testing::EnemyTest;

// Maximum health is the base value, before the karma grade raises it.
CharacterData Stats(int maxHp, engine::Int2 size = {1, 1}) {
    CharacterData data = character_testing::TestData();
    data.maxHp = float(maxHp);
    data.gridSize = size;
    return data;
}

// The footprint as the enemy itself records it. CellsHeldBy asks the grid instead, and the tests
// compare both so that the two records cannot drift apart unnoticed.
std::set<std::pair<int, int>> HeldCells(const Enemy& enemy) {
    std::set<std::pair<int, int>> out;
    for (const Grid* cell : enemy.occupiedGrids())
        out.insert({cell->pos().x, cell->pos().y});
    return out;
}

// The cells whose main occupant is `who`.
int CellsHeldBy(GridRepository& store, const GridEntity* who, int w, int h) {
    // Each cell is used without a null check, so w and h must stay within the built map.
    int held = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            held += store.GetGridAt(x, y)->gridEntity() == who ? 1 : 0;
    return held;
}

TEST_F(EnemyTest, MaximumHealthGrowsWithTheKarmaGradeAtInitialization) {
    BuildMap(std::vector<std::string>(3, std::string(8, '.')));
    AddKind(EnemyType::Ghoul, Stats(20));
    AddKind(EnemyType::Bat, Stats(30));
    struct Case {
        EnemyType kind;
        int grade;
        int maxHp;
    };
    // The values fit base x (1 + grade / 3) in whole numbers: 20 at grade 5 gives 20 x 2 = 40, at
    // grade 6 it gives 60. The grades sit on either side of a step, 5 and 6, 2 and 3.
    const Case cases[] = {
        {EnemyType::Ghoul, 5, 40}, {EnemyType::Ghoul, 6, 60}, {EnemyType::Bat, 2, 30},
        {EnemyType::Bat, 3, 60},   {EnemyType::Bat, 8, 90},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.kind)) + " at grade " + std::to_string(c.grade));
        save->Runtime().karmaGrade = c.grade;
        // Earlier enemies stay where they are, so each case takes the next cell of the bottom row.
        Enemy* enemy = Take(c.kind, x++, 0);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->BaseMaxHp(), float(c.maxHp));
        EXPECT_EQ(enemy->healthSystem()->MaxHp(), c.maxHp);
        EXPECT_EQ(enemy->healthSystem()->CurrentHp(), c.maxHp);
    }

    save->Runtime().karmaGrade = 5;
    Enemy* enemy = Take(EnemyType::Ghoul, 0, 2);
    ASSERT_NE(enemy, nullptr);
    save->Runtime().karmaGrade = 8;
    // A modifier of zero leaves the value alone but touches the Hp attribute while the grade is
    // already 8. Were the grade read again at that point, the maximum would become 60.
    enemy->attributeSystem()->AddModifier(StatType::Hp, StatModifier(0, ModifierType::Const, this));
    RunFrames(10);
    EXPECT_EQ(enemy->healthSystem()->MaxHp(), 40) << "the grade of its initialization holds";
    // The same object is initialized a second time, as happens when a pooled enemy is reused.
    ASSERT_TRUE(enemy->Initialize(At(1, 2)));
    EXPECT_EQ(enemy->healthSystem()->MaxHp(), 60) << "a new life reads the grade again";
}

TEST_F(EnemyTest, AFootprintClaimsItsCellsWholeOrNotAtAll) {
    BuildMap(std::vector<std::string>(14, std::string(14, '.')));
    AddKind(EnemyType::KingSlime, Stats(10, {2, 2}));
    AddKind(EnemyType::Chef, Stats(10, {3, 3}));

    Enemy* two = Take(EnemyType::KingSlime, 10, 10);
    ASSERT_NE(two, nullptr);
    // An even footprint grows right and up from its cell, while the 3 x 3 below is centred on its
    // own: (3, 3) covers 2 to 4 both ways.
    EXPECT_EQ(HeldCells(*two),
              (std::set<std::pair<int, int>>{{10, 10}, {10, 11}, {11, 10}, {11, 11}}));
    EXPECT_EQ(CellsHeldBy(*store, two, 14, 14), 4);
    Enemy* three = Take(EnemyType::Chef, 3, 3);
    ASSERT_NE(three, nullptr);
    std::set<std::pair<int, int>> nine;
    for (int x = 2; x <= 4; ++x)
        for (int y = 2; y <= 4; ++y)
            nine.insert({x, y});
    EXPECT_EQ(HeldCells(*three), nine);
    EXPECT_EQ(CellsHeldBy(*store, three, 14, 14), 9);

    // A 3 x 3 on (9, 9) would overlap the 2 x 2 at (10, 10): nothing changes.
    EXPECT_FALSE(three->SetGrid(At(9, 9)));
    // The refused square spans 8 to 10 both ways and meets the other enemy in the single cell (10,
    // 10). The old nine cells are still held, and the count over the whole map shows that none of
    // the eight free ones was taken.
    EXPECT_EQ(HeldCells(*three), nine);
    EXPECT_EQ(CellsHeldBy(*store, three, 14, 14), 9);
    EXPECT_EQ(CellsHeldBy(*store, two, 14, 14), 4);

    // A fresh enemy whose footprint meets another character: refused, the AI left off.
    Character& blocker = Spawn(7, 8);
    // Taken straight from the pools, because Take returns null after a failed set-up and the
    // refused enemy has to be examined.
    engine::GameObject* object = pools.Get<EnemyData>(int(EnemyType::KingSlime), {}, 0);
    auto* refused = object->GetComponent<Enemy>();
    // From (6, 7) the footprint reaches (7, 8), its far corner, where the blocker stands.
    EXPECT_FALSE(refused->Initialize(At(6, 7)));
    EXPECT_FALSE(refused->AiMachine()->isActiveAI());
    EXPECT_EQ(CellsHeldBy(*store, refused, 14, 14), 0);
    EXPECT_EQ(At(7, 8)->gridEntity(), &blocker);
    EXPECT_EQ(refused->thisGrid(), nullptr);
}

TEST_F(EnemyTest, AStepHoldsBothFootprintsAndTellsOnlyTheCellsThatChanged) {
    BuildMap(std::vector<std::string>(6, std::string(8, '.')));
    AddKind(EnemyType::KingSlime, Stats(10, {2, 2}));
    Enemy* enemy = Take(EnemyType::KingSlime, 2, 2);
    ASSERT_NE(enemy, nullptr);
    // Drops the entries made when the enemy was placed, leaving those of the step.
    cellLog.clear();

    ASSERT_TRUE(enemy->PerformMoveAction(At(3, 2)));
    RunFrames(2);
    // Columns 2 and 3 are the old footprint, 3 and 4 the new one; over two rows their union is six
    // cells.
    EXPECT_EQ(CellsHeldBy(*store, enemy, 8, 6), 6) << "mid-step: the old and the new footprint";
    EXPECT_TRUE(cellLog.empty());

    RunUntil(Now() + 0.4);
    EXPECT_EQ(HeldCells(*enemy), (std::set<std::pair<int, int>>{{3, 2}, {3, 3}, {4, 2}, {4, 3}}));
    EXPECT_EQ(CellsHeldBy(*store, enemy, 8, 6), 4);
    // Sorted because the order of the messages is not part of the rule. Column 3 belongs to both
    // footprints and so is neither left nor entered.
    std::sort(cellLog.begin(), cellLog.end());
    EXPECT_EQ(cellLog,
              (character_testing::CellLog{"enter 4,2", "enter 4,3", "leave 2,2", "leave 2,3"}));
}

TEST_F(EnemyTest, DeathDropsOnceRaisesTheEventOnceAndTheDropLeavesWithTheRoom) {
    BuildMap(std::vector<std::string>(6, std::string(6, '.')));
    AddKind(EnemyType::Ghoul);
    int died = 0;
    events.OnEnemyDied.Add([&] { ++died; });
    Enemy* enemy = TakeForRoom(EnemyType::Ghoul, 3, 3);
    ASSERT_NE(enemy, nullptr);

    Kill(*enemy);
    // A second call for the same death must add no event, sound or drop.
    enemy->HandleDeath();
    EXPECT_EQ(died, 1);
    EXPECT_EQ(Sounds(*enemy).played["drop"], 1);
    ASSERT_EQ(Drops().size(), 1u);
    ItemEntity* drop = Drops()[0];
    EXPECT_EQ(drop->itemData(), coin.get());
    EXPECT_EQ(drop->thisGrid(), At(3, 3));
    EXPECT_EQ(room.spawnedItemCount(), 1u);
    EXPECT_EQ(room.GetAliveEnemyCount(), 0);
    EXPECT_TRUE(room.IsCleared());

    // The room tracks the items dropped in it and takes them back when it is left, which also has
    // to clear the cell they covered.
    room.DeactivateRoom();
    EXPECT_TRUE(Drops().empty()) << "back in the pools";
    EXPECT_TRUE(At(3, 3)->gridCovers().empty());
}

TEST_F(EnemyTest, LootFollowsTheKindsTableAndSummonedEnemiesDropNothing) {
    BuildMap(std::vector<std::string>(3, std::string(8, '.')));
    AddKind(EnemyType::Ghoul, Stats(10), LootTableID::Monster_Common);
    AddKind(EnemyType::Bat, Stats(10), LootTableID::None);
    AddKind(EnemyType::Frog, Stats(10), LootTableID::Destructible_Wall_Common);
    int died = 0;
    events.OnEnemyDied.Add([&] { ++died; });
    struct Case {
        const char* what;
        EnemyType kind;
        bool summoned;
        int dropSounds;
        size_t drops;
    };
    // The sound follows the roll and not its result: the table that yields nothing still plays it,
    // while a summoned enemy or a kind without a table does not roll. The death event is raised in
    // all four cases.
    const Case cases[] = {
        {"a table that always drops", EnemyType::Ghoul, false, 1, 1},
        {"summoned", EnemyType::Ghoul, true, 0, 0},
        {"no table", EnemyType::Bat, false, 0, 0},
        {"a roll that yields nothing", EnemyType::Frog, false, 1, 0},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Coins from earlier cases are still lying about, so only the difference counts.
        const size_t before = Drops().size();
        died = 0;
        Enemy* enemy = TakeForRoom(c.kind, x++, 1);
        ASSERT_NE(enemy, nullptr);
        enemy->isSummonedEnemy = c.summoned;
        Kill(*enemy);
        EXPECT_EQ(died, 1);
        EXPECT_EQ(Sounds(*enemy).played["drop"], c.dropSounds);
        EXPECT_EQ(Drops().size() - before, c.drops);
    }
}

TEST_F(EnemyTest, ACorpseStaysTintedOnAFreeCellAndOtherwiseTheEnemyGoesBackToThePools) {
    BuildMap(std::vector<std::string>(3, std::string(6, '.')));
    AddKind(EnemyType::Wizard, Stats(10), LootTableID::None, true);
    AddKind(EnemyType::Ghoul, Stats(10), LootTableID::None);
    Enemy* corpse = Take(EnemyType::Wizard, 1, 1);
    Enemy* gone = Take(EnemyType::Ghoul, 4, 1);
    ASSERT_TRUE(corpse && gone);
    // Both die in the same frame, so their Die clips run side by side and one wait serves for
    // both.
    DuringFrame([&] {
        Kill(*corpse);
        Kill(*gone);
    });
    EXPECT_EQ(At(1, 1)->gridEntity(), nullptr) << "the footprint is freed at the death";
    RunUntil(Now() + 0.3);
    EXPECT_TRUE(gone->gameObject().activeSelf()) << "the Die clip (0.6 s) still plays";

    // By now 1.8 s have passed, well beyond the 0.6 s clip, and the two kinds have parted ways.
    RunUntil(Now() + 1.5);
    EXPECT_FALSE(gone->gameObject().activeSelf());
    ASSERT_TRUE(corpse->gameObject().activeSelf());
    EXPECT_TRUE(corpse->isDie());
    EXPECT_TRUE(corpse->occupiedGrids().empty());
    const engine::Color tint = Renderer(*corpse).color();
    EXPECT_NEAR(tint.r, kCorpseColor.r, 1e-3);
    EXPECT_NEAR(tint.g, kCorpseColor.g, 1e-3);
    EXPECT_NEAR(tint.b, kCorpseColor.b, 1e-3);

    // The corpse is still active on (1, 1) but holds no cell, so another character can walk onto
    // it.
    Character& walker = Spawn(2, 1);
    ASSERT_TRUE(walker.PerformMoveAction(At(1, 1)));
    RunUntil(Now() + 0.5);
    EXPECT_EQ(walker.thisGrid(), At(1, 1));
}

TEST_F(EnemyTest, TheHealthBarBindsOnceShowsOnHitsAndHidesThreeSecondsAfterTheLast) {
    BuildMap({"...."});
    AddKind(EnemyType::Ghoul, Stats(10));
    Enemy* enemy = Take(EnemyType::Ghoul, 1, 0);
    ASSERT_NE(enemy, nullptr);
    HpBarBehaviour* bar = enemy->hpBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->visible());
    HealthSystem& health = *enemy->healthSystem();
    // Handler counts are taken after the first binding. Binding again, directly or through a new
    // initialization, must leave them equal, or one hit would be handled twice.
    const size_t healthHandlers = health.OnHealthChanged.size();
    const size_t damageHandlers = health.OnDamaged.size();
    bar->Initialize(&health);
    ASSERT_TRUE(enemy->Initialize(At(2, 0)));
    EXPECT_EQ(health.OnHealthChanged.size(), healthHandlers);
    EXPECT_EQ(health.OnDamaged.size(), damageHandlers);

    // A bar with nothing to measure against draws empty.
    bar->UpdateHealthBar(0, 5, 0);
    EXPECT_EQ(bar->hpBar()->size().x, 0.f);
    // Five measured against zero would give an infinite width, and the zero before it an undefined
    // one; both must come out as 0.
    bar->UpdateHealthBar(5, 5, 0);
    EXPECT_TRUE(std::isfinite(bar->hpBar()->size().x));
    EXPECT_EQ(bar->hpBar()->size().x, 0.f);
    // Fills the bar again before the hits are measured.
    bar->UpdateHealthBar(10, 10, 10);

    const double first = Now();
    health.TakeDamage(Hit(2));
    EXPECT_TRUE(bar->visible());
    // A hit of 2 leaves 8 of 10, so the bar keeps 0.8 of its full width of 0.8, which is 0.64.
    EXPECT_NEAR(bar->hpBar()->size().x, 0.8f * 0.8f, 1e-5);
    RunUntil(first + 2);
    const double second = Now();
    health.TakeDamage(Hit(2));
    // This is 4.95 s after the first hit, so a wait still running from that one would have hidden
    // the bar long ago.
    RunUntil(second + 2.95);
    EXPECT_TRUE(bar->visible()) << "the second hit restarted the wait";
    RunUntil(second + 3.05);
    EXPECT_FALSE(bar->visible());
}

// Needs no enemy, map or pools, just a bare runtime. The log capture is set up before the call so
// that the error is caught.
TEST(HpBarBehaviourTest, WithoutAHealthSystemItSaysSoAndStaysUnbound) {
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    engine::LogCapture log(engine::LogCapture::Silent);
    auto& bar = runtime.CreateGameObject("bar").AddComponent<HpBarBehaviour>();
    bar.Initialize(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "HealthSystem이 전달되지 않았습니다. HP 바 시스템을 초기화할 수 "
                             "없습니다."));
    EXPECT_EQ(bar.healthSystem(), nullptr);
}

}  // namespace
