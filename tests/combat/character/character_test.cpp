/*
 * Drives characters through setup, placement on grid cells, damage, death, facing, a pause and a
 * move cut short, and checks what each leaves behind. The tests that need a grid build the map
 * first, since Spawn puts a character on one of its cells, and then let game time pass by frames
 * or up to an absolute time. Outcomes are read from the cells, the animator, the sounds and the
 * captured log. Several tests call Initialize on a character that is already placed, because that
 * call has to undo the old placement as well as start the new one.
 */
#include "combat/character/character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/character/animation_flag_receiver.h"
#include "combat/character/character_anim_id.h"
#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "tests/combat/support/character_fixture.h"
#include "world/grid/sorting_order.h"

namespace {

using character_testing::CharacterTest;
using character_testing::FakeNumbers;
using character_testing::kFrame;

// Counts the refresh loop's passes.
class CountingCharacter : public Character {
  public:
    int refreshes = 0;
    // Forwards to the base after counting, so the animator still gets its speeds and the character
    // behaves like a plain one.
    void AnimationSpeedRefresh() override {
        ++refreshes;
        Character::AnimationSpeedRefresh();
    }
};

// Sets the amount alone; the other fields, the attacker among them, keep their defaults.
DamageInfo Hit(int amount) {
    DamageInfo info;
    info.DamageAmount = amount;
    return info;
}

TEST_F(CharacterTest, SetUpNamesEveryMissingPartInOrder) {
    runtime.CreateGameObject("bare").AddComponent<Character>();
    std::vector<std::string> errors;
    // Collects the errors in logged order. The comparison below is exact, so an extra, lost or
    // reordered message fails the test.
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error) errors.push_back(entry.message);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Character에 Animator 컴포넌트가 없습니다!",
                          "Character의 자식 오브젝트 'Sprite'를 찾을 수 없습니다!",
                          "Character에 CharacterMove 컴포넌트가 없습니다!",
                          "Character에 StatSystem 컴포넌트가 없습니다!",
                          "Character에 HealthSystem 컴포넌트가 없습니다!",
                          "Character에 AttackSystem 컴포넌트가 없습니다!",
                          "Character에 ConditionHandler 컴포넌트가 없습니다!",
                          "Character에 Collider 컴포넌트가 없습니다!",
                      }));

    log.Clear();
    runtime.CreateGameObject("stray sprite").AddComponent<AnimationFlagReceiver>().OnAttackTiming();
    EXPECT_TRUE(log.ContainsSubstring(
        "AnimationFlagReceiver: 부모 오브젝트에서 'Character' 컴포넌트를 찾을 수 없습니다!"));
}

TEST_F(CharacterTest, InitializeRefusesMissingOrTakenCellsAndLeavesTheCharacterUntouched) {
    BuildMap({"..."});
    Character& first = Spawn(0, 0);
    Character& second = Spawn(1, 0);
    int initialized = 0;
    // Added after Spawn, so the first placement is not counted and a refused call must leave the
    // count at 0.
    second.OnInitialized.Add([&] { ++initialized; });
    // A successful Initialize turns the character Down, so a Left that survives shows that the
    // refusal came before any state was reset.
    second.SetDirection(Direction::Left);

    EXPECT_FALSE(second.Initialize(At(0, 0)));
    EXPECT_FALSE(second.Initialize(nullptr));
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(second.thisGrid(), At(1, 0));
    EXPECT_EQ(second.direction(), Direction::Left);
    EXPECT_EQ(At(0, 0)->gridEntity(), &first);
}

TEST_F(CharacterTest, PlacingAgainLeavesOneCellOneSubscriptionOfEachHandlerAndOneRefreshLoop) {
    BuildMap({"....."});
    FakeNumbers& numbers = ProvideNumbers();
    CountingCharacter& hero = Spawn<CountingCharacter>(0, 0);
    int initialized = 0;
    hero.OnInitialized.Add([&] { ++initialized; });
    // Drops the entry made by the spawn, leaving just what the second placement reports.
    cellLog.clear();

    ASSERT_TRUE(hero.Initialize(At(3, 0)));
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(At(0, 0)->gridEntity(), nullptr);
    EXPECT_EQ(At(3, 0)->gridEntity(), &hero);
    EXPECT_EQ(hero.transform().position(), (engine::Vec3{3, 0, 0}));
    EXPECT_EQ(cellLog, (std::vector<std::string>{"enter 3,0"}));
    EXPECT_EQ(hero.direction(), Direction::Down);
    EXPECT_EQ(hero.currentHp(), 10);

    hero.refreshes = 0;
    // Stopping half a frame short keeps rounding from deciding whether the last frame is run. At
    // one pass per 0.1 s a single loop makes about 10 passes; a leftover loop from the first
    // placement would make about 20.
    RunUntil(1.0 - kFrame / 2);
    EXPECT_GE(hero.refreshes, 9);
    EXPECT_LE(hero.refreshes, 11);

    // 3 of 10 hit points leaves the hero alive. A handler subscribed twice would show two numbers
    // and play the hit sound twice.
    hero.healthSystem()->TakeDamage(Hit(3));
    EXPECT_EQ(numbers.shown.size(), 1u);
    EXPECT_EQ(Sounds(hero).played["hit"], 1);
    hero.healthSystem()->TakeDamage(Hit(20));
    EXPECT_EQ(Sounds(hero).played["death"], 1);
}

TEST_F(CharacterTest, DeathIsHandledOncePerLife) {
    BuildMap({"..."});
    Character& hero = Spawn(1, 0);
    // Still in force when the hero dies, so the white colour below proves that death clears a
    // tint.
    hero.TintTo(engine::Color::Red(), 1);
    hero.healthSystem()->TakeDamage(Hit(50));
    EXPECT_TRUE(hero.isDie());
    EXPECT_EQ(At(1, 0)->gridEntity(), nullptr);
    EXPECT_EQ(hero.thisGrid(), nullptr);
    EXPECT_EQ(Renderer(hero).color(), engine::Color::White());
    // The animator needs a frame to take the trigger and enter the state.
    RunFrames(1);
    EXPECT_TRUE(hero.animator()->IsInState("Die"));

    // Death can be reached through the character or through its health system; both are tried on a
    // dead hero and neither may repeat the sound or the log line.
    hero.HandleDeath();
    hero.healthSystem()->Die();
    RunFrames(1);
    EXPECT_EQ(Sounds(hero).played["death"], 1);
    size_t lines = 0;
    for (const engine::LogEntry& entry : log.Entries())
        lines += entry.message == "Hero이(가) 사망했습니다." ? 1 : 0;
    EXPECT_EQ(lines, 1u);
    // No second "Die" trigger was set (the first one was taken on entering the state).
    EXPECT_FALSE(hero.animator()->GetBool(CharacterAnimID::Die));

    // A new placement makes the hero mortal again, so the next killing hit plays the death sound a
    // second time.
    ASSERT_TRUE(hero.Initialize(At(2, 0)));
    EXPECT_FALSE(hero.isDie());
    EXPECT_EQ(hero.currentHp(), 10);
    hero.healthSystem()->TakeDamage(Hit(50));
    EXPECT_EQ(Sounds(hero).played["death"], 2);
}

TEST_F(CharacterTest, FacingMirrorsTheSpriteAndLooksAtOthersColumnsFirst) {
    BuildMap({"...", "...", "..."});
    Character& hero = Spawn(1, 1);
    engine::Transform& sprite = *hero.childTransform();

    hero.SetDirection(Direction::Right);
    // Facing right is shown by a negative x scale on the sprite child; the animator gets the
    // direction as a float.
    EXPECT_LT(sprite.localScale().x, 0);
    EXPECT_FLOAT_EQ(hero.animator()->GetFloat(CharacterAnimID::Direction), 3);
    hero.SetDirection(Direction::Left);
    EXPECT_GT(sprite.localScale().x, 0);

    struct Case {
        const char* name;
        engine::Int2 other;
        Direction expected;
    };
    // The hero stands at (1, 1). For the other at (0, 2) the offset is -1 column and +1 row, and
    // the column decides, giving Left. Up or Down is chosen only when the columns are equal.
    for (const Case& test : {Case{"up-left: columns first", {0, 2}, Direction::Left},
                             Case{"down-right", {2, 0}, Direction::Right},
                             Case{"straight above", {1, 2}, Direction::Up},
                             Case{"straight below", {1, 0}, Direction::Down}}) {
        SCOPED_TRACE(test.name);
        Character& other = Spawn(test.other.x, test.other.y);
        // DownLeft is none of the expected results, so a call that did nothing cannot pass.
        hero.SetDirection(Direction::DownLeft);
        hero.LookAtCharacter(&other);
        EXPECT_EQ(hero.direction(), test.expected);
        other.GridClear();
    }
    hero.SetDirection(Direction::DownLeft);
    hero.LookAtCharacter(nullptr);
    hero.LookAtCharacter(&hero);
    EXPECT_EQ(hero.direction(), Direction::DownLeft);
}

TEST_F(CharacterTest, APauseHoldsTheAnimationSpeedsUntilItEnds) {
    BuildMap({"..."});
    GameManager& flow = runtime.CreateGameObject("flow").AddComponent<GameManager>();
    Character& hero = Spawn(0, 0);
    // Gives the refresh loop time to write the starting speed of 1.
    RunFrames(2);
    ASSERT_FLOAT_EQ(hero.animator()->GetFloat(CharacterAnimID::MoveSpeed), 1);

    flow.onGameStop = true;
    // The step time falls from 0.3 s to 0.15 s, so the animation has to run at 0.3 / 0.15 = 2 once
    // it is refreshed.
    AddToStat(hero, StatType::MoveSpeed, -0.5f, ModifierType::Percent);  // 0.15 s a step
    RunUntil(0.5);
    EXPECT_FLOAT_EQ(hero.animator()->GetFloat(CharacterAnimID::MoveSpeed), 1);

    flow.onGameStop = false;
    const double resumed = Now();
    // 1.5 lies between the old speed of 1 and the new one of 2, so the wait ends at the refresh.
    const double refreshed =
        RunUntilTrue([&] { return hero.animator()->GetFloat(CharacterAnimID::MoveSpeed) > 1.5f; });
    EXPECT_FLOAT_EQ(hero.animator()->GetFloat(CharacterAnimID::MoveSpeed), 2);
    // The loop looks again every 0.1 s; two frames are allowed on top for waking and for noticing.
    EXPECT_LE(refreshed - resumed, 0.1 + 2 * kFrame);
}

// Placing a character again in the middle of a step drops the step: no cell of it stays
// claimed or reserved, and its completion never comes.
TEST_F(CharacterTest, PlacingAgainMidStepDropsTheStep) {
    BuildMap({"....."});
    Character& hero = Spawn(0, 0);
    int moveEnds = 0;
    hero.moveSystem()->OnMoveEnd.Add([&](Character&, Grid*) { ++moveEnds; });
    bool completed = false;
    ASSERT_TRUE(At(1, 0)->Reserve(&hero));
    ASSERT_TRUE(hero.PerformMoveAction(At(1, 0), {}, [&] { completed = true; }));
    // Lasts far beyond the test, so only the new placement can have ended it.
    hero.healthSystem()->ApplyImmortal(5);
    // 0.05 s falls within the 0.3 s step, so the hero is between two cells when it is placed
    // again.
    RunUntil(0.05);

    ASSERT_TRUE(hero.Initialize(At(4, 0)));
    EXPECT_EQ(At(0, 0)->gridEntity(), nullptr);
    EXPECT_EQ(At(1, 0)->gridEntity(), nullptr);
    EXPECT_EQ(At(1, 0)->reservedBy(), nullptr);
    EXPECT_EQ(hero.currentState(), CharacterState::Idle);
    EXPECT_FALSE(hero.moveSystem()->IsMoving());
    EXPECT_FALSE(hero.animator()->GetBool(CharacterAnimID::Move));
    EXPECT_FALSE(hero.healthSystem()->IsImmortal());
    // Time enough for a step that was still running to finish, call back and pull the hero off
    // cell 4.
    RunFrames(64);
    EXPECT_FALSE(completed);
    EXPECT_EQ(moveEnds, 0);
    EXPECT_EQ(hero.transform().position(), (engine::Vec3{4, 0, 0}));
    EXPECT_EQ(At(4, 0)->gridEntity(), &hero);
}

}  // namespace
