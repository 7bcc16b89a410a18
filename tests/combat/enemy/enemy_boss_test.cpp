/*
 * Plays boss fights and watches the screen's health bar, the slow motion after the kill and the
 * room's state. BossTest uses a boss with round numbers and a hand-built bar to measure each
 * sliver and each step of the time scale, while ScriptedBossFightTest loads the shipped data and
 * runs a whole fight. The bar has to exist before a boss is taken, because the boss finds it in
 * the scene and shows it. Slow motion changes the global time scale, so waits during it are
 * measured in unscaled time, and both fixtures set the scale back when they end.
 */
#include "combat/enemy/enemy_boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/combat_components.h"
#include "combat/combat_content_loader.h"
#include "core/data/prefab_library.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "tests/combat/enemy/enemy_fixture.h"
#include "tests/support/audio_stand_ins.h"
#include "tests/support/item_kind_stand_ins.h"
#include "world/world_components.h"

namespace {

using enemy_testing::EnemyTest;

// The screen's boss bar as the game scene builds it: "BossHp" (a 200 x 8 rectangle with its
// canvas group) holding the slider, whose second child holds the fill image.
class BossTest : public EnemyTest {
  protected:
    static constexpr float kBarWidth = 200;
    static constexpr float kBarHeight = 8;

    BossTest() {
        barObject.AddComponent<engine::ui::RectTransform>().sizeDelta = {kBarWidth, kBarHeight};
        group = &barObject.AddComponent<engine::ui::CanvasGroup>();
        // Starts hidden, so that an alpha of 1 later proves that taking the boss showed the bar.
        group->SetAlpha(0);
        engine::GameObject& sliderObject = runtime.CreateGameObject("Slider", &barObject);
        Stretch(sliderObject);
        slider = &sliderObject.AddComponent<engine::ui::Slider>();
        // Must be made before the fill area: the fill is reached through the slider's second
        // child, so the order of creation matters.
        engine::GameObject& back = runtime.CreateGameObject("Background", &sliderObject);
        Stretch(back);
        back.AddComponent<engine::ui::Image>();
        engine::GameObject& area = runtime.CreateGameObject("Fill Area", &sliderObject);
        Stretch(area);
        engine::GameObject& fill = runtime.CreateGameObject("Fill", &area);
        Stretch(fill);
        fillImage = &fill.AddComponent<engine::ui::Image>();
    }
    // The scale is static and outlives the fixture; a test that stops during slow motion would
    // otherwise slow the ones after it.
    ~BossTest() override { engine::Time::SetTimeScale(1); }

    // Anchors at opposite corners make the rectangle follow its parent, so the parts take their
    // size from the 200 x 8 bar.
    void Stretch(engine::GameObject& object) {
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
    }

    // May return null, which the tests assert against. The recipe is set on the boss after it is
    // taken, before any hit needs it.
    EnemyBoss* TakeBoss(int x, int y) {
        auto* boss = TakeForRoom<EnemyBoss>(EnemyType::KingSlime, x, y);
        if (boss) boss->bossHpCutSilver = &sliverRecipe;
        return boss;
    }
    // The slivers now flying on the bar.
    std::vector<engine::GameObject*> Slivers() {
        std::vector<engine::GameObject*> out;
        // Inactive children are skipped: a sliver that has finished is switched off and no longer
        // counts.
        for (engine::GameObject* child : barObject.children())
            if (child->name() == "Sliver" && child->activeSelf()) out.push_back(child);
        return out;
    }

    engine::GameObject& barObject = runtime.CreateGameObject("BossHp");
    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::Slider* slider = nullptr;
    engine::ui::Image* fillImage = nullptr;
    // Has the two components a sliver needs, a rectangle to be sized and an image to be drawn.
    engine::ObjectTemplate sliverRecipe{"Sliver", [](engine::GameObject& root) {
                                            root.AddComponent<engine::ui::RectTransform>();
                                            root.AddComponent<engine::ui::Image>();
                                        }};
};

CharacterData BossStats() {
    CharacterData data = character_testing::TestData();
    // With a maximum of 100, one hit point is one hundredth of the bar, or 2 units of its width.
    data.maxHp = 100;
    data.gridSize = {2, 2};
    return data;
}

TEST_F(BossTest, EachLossFliesOffAsASliverOfTheLostPart) {
    BuildMap(std::vector<std::string>(6, std::string(8, '.')));
    AddKind<EnemyBoss>(EnemyType::KingSlime, BossStats(), LootTableID::None);
    EnemyBoss* boss = TakeBoss(2, 2);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_EQ(boss->bossHpBarSlider(), slider);
    EXPECT_EQ(boss->bossHpBarFillAreaImage(), fillImage);
    EXPECT_EQ(slider->value(), 1.f);

    const double hitAt = Now();
    boss->healthSystem()->TakeDamage(Hit(25));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    ASSERT_EQ(Slivers().size(), 1u);
    engine::GameObject* sliver = Slivers()[0];
    auto* rect = sliver->GetComponent<engine::ui::RectTransform>();
    // A quarter of the health is a quarter of the width: 0.25 x 200 = 50.
    EXPECT_NEAR(rect->sizeDelta.x, 0.25f * kBarWidth, 1e-3);
    EXPECT_NEAR(rect->sizeDelta.y, kBarHeight / 2.2f, 1e-3);
    // The lost part runs from 0.75 to 1, so its middle is at 0.875. Measured from the centre of
    // the bar that is 0.375 of the width, or 75.
    EXPECT_NEAR(sliver->transform().localPosition().x, 0.375f * kBarWidth, 1e-3);
    EXPECT_EQ(barObject.children().back(), sliver) << "drawn on top";
    RunUntil(hitAt + 0.2);
    EXPECT_NEAR(sliver->transform().localScale().y, 4.f, 1e-3);
    // The shrink takes 0.1 s, so a frame of 1/64 s removes about 0.156 and the scale can be no
    // lower than about 0.844 here.
    EXPECT_GE(sliver->transform().localScale().x, 1.f - (1.f / 64) / 0.1f - 1e-4f)
        << "the shrink follows the growth, at most a frame in";
    // 0.2 s of growth and 0.1 s of shrinking make up the sliver's whole life.
    RunUntil(hitAt + 0.3);
    EXPECT_FALSE(sliver->activeSelf()) << "shrunk to nothing and back in the pools";

    // A heal moves the bar without a sliver; a maximum of 0 draws an empty bar.
    boss->healthSystem()->Heal(5);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_TRUE(Slivers().empty());
    // The last argument is the maximum. Dividing by it would not give a usable fill, so 0 has to
    // be handled on its own.
    boss->UpdateBossHpUI(0, 5, 0);
    EXPECT_EQ(slider->value(), 0.f);
    // Sets the bar back to 0.8 to match the boss's real health before the next loss is measured.
    boss->UpdateBossHpUI(80, 80, 100);

    // 10 left, hit for 50: the sliver shows the 10 the bar still held.
    boss->healthSystem()->TakeDamage(Hit(70));
    // Longer than the 0.3 s a sliver lives, so the one counted next comes from the killing hit.
    RunUntil(Now() + 0.4);
    ASSERT_TRUE(Slivers().empty());
    DuringFrame([&] { boss->healthSystem()->TakeDamage(Hit(50)); });
    ASSERT_EQ(Slivers().size(), 1u);
    // 10 of 100 hit points are 20 units wide. Using the damage of 50 would give 100.
    EXPECT_NEAR(Slivers()[0]->GetComponent<engine::ui::RectTransform>()->sizeDelta.x,
                0.1f * kBarWidth, 1e-3);
    EXPECT_EQ(slider->value(), 0.f);
    EXPECT_EQ(group->alpha(), 0.f) << "hidden at the kill";
}

// The kill slows the whole game to 0.1 for 0.1 s of real time, then eases back to 1 over
// 2 s of real time: a quarter of the way (0.325) after 0.5 s.
TEST_F(BossTest, TheKillSlowsTheGameAndLeavingTheRoomEndsTheSlowMotionAtOnce) {
    BuildMap(std::vector<std::string>(6, std::string(8, '.')));
    AddKind<EnemyBoss>(EnemyType::KingSlime, BossStats(), LootTableID::None);
    EnemyBoss* boss = TakeBoss(2, 2);
    ASSERT_NE(boss, nullptr);
    DuringFrame([&] { Kill(*boss); });
    // The kill itself leaves the scale alone; the slow motion starts on the following frame.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    const double slowedAt = engine::Time::unscaledTime();
    // The small margin keeps rounding in the summed frame times from adding a frame to the wait.
    while (engine::Time::unscaledTime() < slowedAt + 0.1 - 1e-9) {
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
        RunFrames(1);
    }
    // The ramp has begun: each frame adds its real time to the ramp's clock.
    const double rampFrom = engine::Time::unscaledTime() - 1.0 / 64;
    while (engine::Time::unscaledTime() < rampFrom + 0.5 - 1e-9)
        RunFrames(1);
    // 0.5 s of the 2 s ramp is a quarter of the way from 0.1 to 1: 0.1 + 0.9 x 0.25 = 0.325.
    EXPECT_NEAR(engine::Time::timeScale(), 0.325f, 1e-4);
    while (engine::Time::unscaledTime() < rampFrom + 2 - 1e-9)
        RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    RunFrames(2);
    EXPECT_FALSE(boss->gameObject().activeSelf()) << "no corpse: back in the pools";

    // A second boss: the room is left mid-ramp.
    room.Initialize(roomRecord);
    EnemyBoss* next = TakeBoss(2, 2);
    ASSERT_NE(next, nullptr);
    DuringFrame([&] { Kill(*next); });
    // 20 frames are about 0.31 s of real time. After the 0.1 s hold some 0.2 s of the ramp has
    // passed, which puts the scale near 0.19, between both limits.
    RunFrames(20);
    ASSERT_GT(engine::Time::timeScale(), 0.1f);
    ASSERT_LT(engine::Time::timeScale(), 1.f);
    room.DeactivateRoom();
    // Read with no frame in between, so leaving the room must reset the scale within the call.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(next->gameObject().activeSelf());
}

// A boss room's fight with the shipped king slime: the bar, the slow motion, the burst of
// slimes and the room's clearing, in order.
class ScriptedBossFightTest : public EnemyTest {
  protected:
    // The order matters: component types are registered before the templates that name them are
    // read, and the templates are loaded before the combat content that refers to them. The bar is
    // built last, still ahead of any boss.
    ScriptedBossFightTest() {
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
        PrefabLibrary& prefabs = PrefabLibrary::Current();
        RegisterCombatComponents(prefabs.factory());
        engine::testing::RegisterStandInAudioComponents(prefabs.factory());
        engine::testing::RegisterStandInBlessingsComponents(prefabs.factory());
        RegisterWorldComponents(prefabs.factory());
        engine::testing::RegisterStandInItemKinds();
        prefabs.LoadFolder(TESSERA_DATA_DIR, "core/templates");
        engine::testing::AddStandInBlessingTemplates(prefabs);
        const DataLoadReport& content =
            CombatContent::Current().EnsureLoaded(TESSERA_DATA_DIR, prefabs);
        // front() is evaluated only when the check fails, and then the list has an entry.
        EXPECT_TRUE(content.errors.empty()) << content.errors.front();
        const DataLoadReport core = data.LoadCoreDatabases(TESSERA_DATA_DIR, prefabs);
        EXPECT_TRUE(core.errors.empty()) << core.errors.front();
        data.EnemyDB->Initialize();
        // The scene's boss bar, as 1.Game.json builds it.
        engine::GameObject& bar = runtime.CreateGameObject("BossHp");
        bar.AddComponent<engine::ui::RectTransform>().sizeDelta = {200, 8};
        group = &bar.AddComponent<engine::ui::CanvasGroup>();
        group->SetAlpha(0);
        engine::GameObject& sliderObject = runtime.CreateGameObject("Slider", &bar);
        sliderObject.AddComponent<engine::ui::RectTransform>();
        slider = &sliderObject.AddComponent<engine::ui::Slider>();
        runtime.CreateGameObject("Background", &sliderObject).AddComponent<engine::ui::Image>();
        // Again the slider's second child, but here it carries the image itself.
        runtime.CreateGameObject("Fill Area", &sliderObject).AddComponent<engine::ui::Image>();
    }
    ~ScriptedBossFightTest() override { engine::Time::SetTimeScale(1); }

    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::Slider* slider = nullptr;
};

TEST_F(ScriptedBossFightTest, TheKingSlimeFallsTheBarHidesSlimesBurstAndTheRoomClears) {
    BuildMap(std::vector<std::string>(12, std::string(12, '.')));
    roomRecord.roomType = RoomType::Boss;
    room.Initialize(roomRecord);
    // The kind is stored as a plain number, next to the position at which the room will place it.
    room.EnemySpawnDatas.emplace_back(int(EnemyType::KingSlime), engine::Vec3(5, 6, 0));
    int cleared = 0;
    room.onRoomCleared.Add([&] { ++cleared; });
    Character& hero = Spawn(5, 2, character_testing::TestData(), Faction::Player);

    // Spawns the king from the list filled above, so everything the fight needs has to be in place
    // by now.
    room.ActivateRoom();
    std::vector<EnemyKingSlime*> kings = InPlay<EnemyKingSlime>();
    ASSERT_EQ(kings.size(), 1u);
    EnemyKingSlime& king = *kings[0];
    EXPECT_EQ(room.GetAliveEnemyCount(), 1);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_EQ(slider->value(), 1.f);
    EXPECT_EQ(king.faction(), Faction::Enemy);

    // The hero's blows, one a second, until the king falls.
    const int maxHp = king.healthSystem()->MaxHp();
    int blows = 0;
    // The limit of 100 blows ends the loop if damage stops getting through; the assertion after it
    // then fails.
    while (!king.isDie() && blows < 100) {
        DuringFrame([&] {
            DamageInfo blow = Hit(7);
            blow.Attacker = &hero.gameObject();
            king.healthSystem()->TakeDamage(blow);
        });
        ++blows;
        // The killing blow is left out, since the bar is checked separately once the king is down.
        if (!king.isDie()) {
            EXPECT_NEAR(slider->value(), float(king.healthSystem()->CurrentHp()) / float(maxHp),
                        1e-5);
            RunUntil(Now() + 1);
        }
    }
    ASSERT_TRUE(king.isDie());
    // Rounds up: with 50 hit points, 56 / 7 = 8 blows, as seven would deal only 49. A blow that
    // was ignored or weakened would raise the count.
    EXPECT_EQ(blows, (maxHp + 6) / 7);
    // The cell the king fell on is kept apart from its current cell, because a dead character
    // gives that one up.
    Grid* deathCell = king.dieGrid();
    ASSERT_NE(deathCell, nullptr);
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_TRUE(room.IsCleared()) << "its only counted enemy was the king";
    EXPECT_EQ(cleared, 1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f) << "the slow motion follows a frame later";

    // The burst, as soon as it comes (before the slimes' AI wakes and moves them).
    const double fellAt = engine::Time::unscaledTime();
    auto slimes = [this] {
        std::vector<Enemy*> out;
        for (Enemy* enemy : InPlay())
            if (enemy->enemyType == EnemyType::Slime) out.push_back(enemy);
        return out;
    };
    // Gives up after 2 s of real time, so a burst that never comes fails below and does not hang
    // the test.
    while (slimes().empty() && engine::Time::unscaledTime() < fellAt + 2)
        RunFrames(1);
    // Passes without a check if the list is empty; the expectation after the slow motion catches
    // that case.
    for (Enemy* slime : slimes()) {
        EXPECT_TRUE(slime->isSummonedEnemy);
        const engine::Int2 p = slime->thisGrid()->pos();
        EXPECT_LE(std::abs(p.x - deathCell->pos().x), 1);
        EXPECT_LE(std::abs(p.y - deathCell->pos().y), 1);
    }
    EXPECT_EQ(slimes().size(), room.summonedEnemyCount());
    // 2.5 s covers the 0.1 s hold and the 2 s ramp with time to spare.
    while (engine::Time::unscaledTime() < fellAt + 2.5)
        RunFrames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(slimes().empty());
    // Summoned slimes are alive but stay out of the room's count, so they neither reopen it nor
    // clear it a second time.
    EXPECT_EQ(room.GetAliveEnemyCount(), 0);
    EXPECT_EQ(cleared, 1);
}

}  // namespace
