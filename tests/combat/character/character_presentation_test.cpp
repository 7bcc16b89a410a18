#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/character/animation_flag_receiver.h"
#include "combat/character/character.h"
#include "combat/character/character_anim_id.h"
#include "engine/anim/animation_event.h"
#include "tests/combat/support/character_fixture.h"
#include "world/grid/sorting_order.h"

namespace {

using character_testing::CharacterTest;
using character_testing::FakeNumbers;
using character_testing::kFrame;
using engine::Color;

// Sprite properties read back by the tests: the first is a number used as a flag, 1 while the
// blink is on and 0 otherwise, the second is the outline's colour.
constexpr std::string_view kHit = "_Hit";
constexpr std::string_view kLighting = "_LightingColor";

class CharacterPresentationTest : public CharacterTest {
  protected:
    // The first clock reading at which `holds` is true, stepping frame by frame.
    template <class Pred>
    double When(Pred holds) {
        // The limit counts from the present clock reading, not from the start of the test, so
        // several waits can follow one another in one test.
        return RunUntilTrue(holds, Now() + 3);
    }
};

TEST_F(CharacterPresentationTest, ATintRestoresOverItsOwnLengthAndAResetUndoesAFadeAtOnce) {
    BuildMap({"."});
    Character& hero = Spawn(0, 0);
    engine::SpriteRenderer& sprite = Renderer(hero);
    RunFrames(1);

    const double start = Now();
    // With restoring switched on, the length applies to each direction: 0.4 s to red and another
    // 0.4 s back to white.
    hero.TintTo(Color::Red(), 0.4f, true, -1);
    const double red = When([&] { return sprite.color() == Color::Red(); });
    const double back = When([&] { return sprite.color() == Color::White(); });
    EXPECT_NEAR(red - start, 0.4, 2 * kFrame);
    EXPECT_NEAR(back - red, 0.4, 2 * kFrame);

    hero.FadeOut(0.3f, false, -1);
    const double faded = When([&] { return sprite.color().a == 0; });
    EXPECT_NEAR(faded - back, 0.3, 2 * kFrame);
    // Without restoring, the fade has to stay where it ended, so more frames are run before the
    // colour is compared.
    RunFrames(10);
    EXPECT_EQ(sprite.color(), Color::White().WithAlpha(0));

    // Outline and hit flag are both put in motion first, so that the reset has three things to
    // undo: the sprite's alpha, the flag and the outline.
    hero.ChangeOutLineColorForEnemy(Color::White(), Color::Red(), 1, false);
    hero.SetHitBool(true);
    hero.ResetColorInstant();
    // No frame has run since the reset, so these values must have been set within the call itself.
    EXPECT_EQ(sprite.color(), Color::White());
    EXPECT_EQ(sprite.GetFloat(kHit), 0);
    EXPECT_EQ(sprite.GetColorProperty(kLighting), Color::Black());
    RunFrames(10);  // the outline routine was stopped with the rest
    EXPECT_EQ(sprite.GetColorProperty(kLighting), Color::Black());

    hero.FadeOut(0.1f);
    RunFrames(10);
    // Fading in has to bring the sprite back to full white from the fade before it.
    hero.FadeIn(0.1f);
    RunFrames(10);
    EXPECT_EQ(sprite.color(), Color::White());
}

TEST_F(CharacterPresentationTest, AHitBlinksOnOnOffOnOffOnAndEndsOff) {
    BuildMap({"."});
    Character& hero = Spawn(0, 0);
    engine::SpriteRenderer& sprite = Renderer(hero);
    DamageInfo hit;
    hit.DamageAmount = 1;
    hero.healthSystem()->TakeDamage(hit);
    EXPECT_EQ(Sounds(hero).played["hit"], 1);

    // Flag changes with their times; the flag is on from the hit.
    std::vector<std::pair<float, double>> changes{{sprite.GetFloat(kHit), Now()}};
    // The last change is due at 0.6 s; watching up to 1 s would reveal a blink too many.
    while (Now() < 1) {
        runtime.RunFrame();
        // Only differences from the last noted value are kept, so the second "on" step at 0.1 s
        // leaves no entry.
        if (sprite.GetFloat(kHit) != changes.back().first)
            changes.push_back({sprite.GetFloat(kHit), Now()});
    }
    // On at 0 (and still at 0.1), off at 0.2, on at 0.3, off at 0.4, on at 0.5, off at 0.6;
    // each wait of 0.1 s ends in the first frame past it.
    const std::vector<std::pair<float, double>> expected{{1.0f, 0.0}, {0.0f, 0.2}, {1.0f, 0.3},
                                                         {0.0f, 0.4}, {1.0f, 0.5}, {0.0f, 0.6}};
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].first, expected[i].first);
        // The number of 0.1 s waits before this change. Each may overrun by up to a frame, so the
        // change due at 0.4 s may come as late as 0.4 s plus four frames, while the first, with no
        // wait, must be at 0.
        const double steps = expected[i].second / 0.1;
        EXPECT_GE(changes[i].second, expected[i].second - 1e-9);
        EXPECT_LE(changes[i].second, expected[i].second + steps * kFrame);
    }
}

// A hit that breaks through a shield is reported as two numbers. Of the 8 damage the shield of 3
// takes 3 and health the other 5, and the health part comes first. A critical hit changes the
// style for an enemy, but a player's loss keeps its own style with a minus sign.
TEST_F(CharacterPresentationTest, HitsShowTheirHealthAndShieldPartsInTheirSidesStyles) {
    FakeNumbers& numbers = ProvideNumbers();
    struct Case {
        const char* name;
        Faction faction;
        bool critical;
        DamageNumberStyle healthStyle;
        DamageNumberSymbol healthSymbol;
    };
    for (const Case& test : {
             Case{"enemy", Faction::Enemy, false, DamageNumberStyle::Normal,
                  DamageNumberSymbol::None},
             Case{"enemy, critical", Faction::Enemy, true, DamageNumberStyle::Critical,
                  DamageNumberSymbol::None},
             Case{"player, critical", Faction::Player, true, DamageNumberStyle::PlayerDamage,
                  DamageNumberSymbol::Minus},
         }) {
        SCOPED_TRACE(test.name);
        BuildMap({"....."});
        CharacterData data = character_testing::TestData();
        data.startShield = 3;
        Character& target = Spawn(2, 0, data, test.faction);
        target.damageNumberOffset = {0.5f, 0.25f, 0};
        // Emptied after the spawn, so that the two requests counted below are those of the hit.
        numbers.shown.clear();

        DamageInfo hit;
        hit.DamageAmount = 8;
        hit.IsCritical = test.critical;
        target.healthSystem()->TakeDamage(hit);

        ASSERT_EQ(numbers.shown.size(), 2u);
        const DamageNumberRequest& health = numbers.shown[0];
        EXPECT_EQ(health.Value, 5);
        EXPECT_EQ(health.Style, test.healthStyle);
        EXPECT_EQ(health.Symbol, test.healthSymbol);
        EXPECT_FALSE(health.AppendShieldIcon);
        EXPECT_FALSE(health.ForceShow);
        // The offset's y travels as the extra height, not in the position.
        EXPECT_EQ(health.WorldPosition, (engine::Vec3{2.5f, 0, 0}));
        EXPECT_FLOAT_EQ(health.AdditionalYOffset, 0.25f);
        const DamageNumberRequest& shield = numbers.shown[1];
        EXPECT_EQ(shield.Value, 3);
        EXPECT_EQ(shield.Style, DamageNumberStyle::Shield);
        EXPECT_EQ(shield.Symbol, DamageNumberSymbol::None);
        EXPECT_TRUE(shield.AppendShieldIcon);
        // The shield number uses its own offset, left at the default here, and so appears below
        // the health number.
        EXPECT_FLOAT_EQ(shield.AdditionalYOffset, -0.25f);
    }
}

TEST_F(CharacterPresentationTest, OnlyGainsShowHealAndShieldNumbers) {
    BuildMap({"."});
    Character& hero = Spawn(0, 0);
    FakeNumbers& numbers = ProvideNumbers();
    HealthSystem& health = *hero.healthSystem();
    DamageInfo hit;
    hit.DamageAmount = 3;
    health.TakeDamage(hit);  // 10 to 7: the damage number only
    ASSERT_EQ(numbers.shown.size(), 1u);
    EXPECT_EQ(numbers.shown[0].Style, DamageNumberStyle::Normal);

    // Healing asks for a number with the amount gained, not with the new health.
    health.Heal(3);  // 7 to 10
    health.AddShield(2);
    // Losing shield this way shows nothing, so the count stays at three.
    health.AddShield(-1);
    ASSERT_EQ(numbers.shown.size(), 3u);
    EXPECT_EQ(numbers.shown[1].Value, 3);
    EXPECT_EQ(numbers.shown[1].Style, DamageNumberStyle::Heal);
    EXPECT_EQ(numbers.shown[1].Symbol, DamageNumberSymbol::Plus);
    EXPECT_FALSE(numbers.shown[1].AppendShieldIcon);
    EXPECT_EQ(numbers.shown[2].Value, 2);
    EXPECT_EQ(numbers.shown[2].Style, DamageNumberStyle::Shield);
    EXPECT_EQ(numbers.shown[2].Symbol, DamageNumberSymbol::Plus);
    EXPECT_TRUE(numbers.shown[2].AppendShieldIcon);
    // The remembered shield follows losses as well, 2 - 1 = 1. Were it left at 2, the next gain
    // would be measured from the wrong value.
    EXPECT_EQ(hero.previousShieldValue(), 1);
}

TEST_F(CharacterPresentationTest, LowerRowsDrawInFrontAndWithinARowTheSmallerLayer) {
    BuildMap({"...", "..."});
    Character& player = Spawn(0, 1);
    Character& enemy = Spawn(1, 1);
    Character& lower = Spawn(2, 0);
    player.sortOrder = SortingOrder::Player;
    enemy.sortOrder = lower.sortOrder = SortingOrder::Enemy;
    for (Character* c : {&player, &enemy, &lower})
        c->UpdateSortingOrder();
    // A row is worth 10 and the layer decides within it: the two enemies differ by 9994 - 9984 =
    // 10, while player and enemy in the same row differ by 1. The higher number is drawn in front.
    EXPECT_EQ(Renderer(player).sortingOrder(), 9985);
    EXPECT_EQ(Renderer(enemy).sortingOrder(), 9984);
    EXPECT_EQ(Renderer(lower).sortingOrder(), 9994);

    // Leaving a cell re-sorts by the new row.
    ASSERT_TRUE(enemy.PerformMoveAction(At(1, 0)));
    // At 0.2 s the step of 0.3 s is past its halfway point, where the old cell is left, but has
    // not arrived yet. The new order therefore comes from leaving, not from the end of the step.
    RunUntil(0.2);
    EXPECT_EQ(Renderer(enemy).sortingOrder(), WorldSortingOrder(SortingOrder::Enemy, 0));
}

TEST_F(CharacterPresentationTest, AnimationSpeedsStretchTheClipsToTheActions) {
    BuildMap({"."});
    CharacterData data = character_testing::TestData();
    data.moveClipLength = 0.4f;
    data.attackClipLength = 0.5f;
    data.skillClipLength = 0.4f;
    Character& hero = Spawn(0, 0, data);
    engine::Animator& anim = *hero.animator();

    // The speed stats are times in seconds, so taking 0.1 from 0.3 makes the steps faster.
    AddToStat(hero, StatType::MoveSpeed, -0.1f, ModifierType::Const);   // 0.2 s a step
    AddToStat(hero, StatType::AttackSpeed, 0.5f, ModifierType::Const);  // 1 s an attack
    hero.AnimationSpeedRefresh();
    // Clip length over action time: 0.4 / 0.2 = 2 for the step and 0.5 / 1 = 0.5 for the attack.
    // The skill's 0.8 is 0.4 / 0.5, so the attack's longer time does not enter it; that would give
    // 0.4.
    EXPECT_FLOAT_EQ(anim.GetFloat(CharacterAnimID::MoveSpeed), 2);
    EXPECT_FLOAT_EQ(anim.GetFloat(CharacterAnimID::AttackSpeed), 0.5f);
    EXPECT_FLOAT_EQ(anim.GetFloat(CharacterAnimID::SkillSpeed), 0.8f);

    AddToStat(hero, StatType::MoveSpeed, -0.3f, ModifierType::Const);  // 0 s: left alone
    hero.AnimationSpeedRefresh();
    // With no positive step time left there is nothing sensible to divide by, so the animator
    // keeps the last good speed.
    EXPECT_FLOAT_EQ(anim.GetFloat(CharacterAnimID::MoveSpeed), 2);
}

TEST_F(CharacterPresentationTest, TheClipsColourEventsDriveTheOutline) {
    BuildMap({"."});
    Character& hero = Spawn(0, 0);
    engine::SpriteRenderer& sprite = Renderer(hero);
    AnimationFlagReceiver& relay =
        *hero.childTransform()->gameObject().GetComponent<AnimationFlagReceiver>();
    ASSERT_EQ(relay.character(), &hero);
    RunFrames(1);

    // A length of 0 starts no change, as the black outline five frames later shows, but the
    // colours given here are the ones the clip's event fades to below.
    hero.ChangeOutLineColorForEnemy(Color::White(), Color::Red(), 0, false);
    RunFrames(5);
    EXPECT_EQ(sprite.GetColorProperty(kLighting), Color::Black());

    engine::AnimationEvent windUp;
    windUp.name = "OnChangeColorOverTime";
    // The event's argument carries the length of the change, so the timing is set in the clip and
    // not in code.
    windUp.argument = 0.2f;
    EXPECT_TRUE(relay.OnAnimationEvent(windUp));
    // Handling the event only begins the change; the full colour must not be there at once.
    EXPECT_NE(sprite.GetColorProperty(kLighting), Color::Red());
    const double start = Now();
    const double red = When([&] { return sprite.GetColorProperty(kLighting) == Color::Red(); });
    EXPECT_NEAR(red - start, 0.2, 2 * kFrame);

    engine::AnimationEvent reset;
    reset.name = "OnResetColor";
    reset.argument = 0.1f;
    EXPECT_TRUE(relay.OnAnimationEvent(reset));
    When([&] { return sprite.GetColorProperty(kLighting) == Color::Clear(); });
    // Further frames make sure that the wind-up does not carry on and paint over the cleared
    // outline.
    RunFrames(5);
    EXPECT_EQ(sprite.GetColorProperty(kLighting), Color::Clear());

    engine::AnimationEvent unknown;
    unknown.name = "OnFootstep";
    // False tells the sender that the name was not handled; an event the relay does not know is
    // otherwise ignored.
    EXPECT_FALSE(relay.OnAnimationEvent(unknown));
}

TEST_F(CharacterPresentationTest, SoundsNeedAKeyAndASoundPlayer) {
    BuildMap({"."});
    Character& hero = Spawn(0, 0);
    // An empty key is refused even though the character has a sound player at this point.
    EXPECT_FALSE(hero.PlayCharacterSound(""));
    EXPECT_TRUE(hero.PlayCharacterSound("roar", true));
    EXPECT_TRUE(hero.TryPlayMoveSound());
    EXPECT_EQ(Sounds(hero).played["roar"], 1);
    EXPECT_EQ(Sounds(hero).played["move"], 1);

    // The character outlives its sound player. No frame runs before the next calls, so the loss
    // has to be noticed at once, and each request then returns false instead of failing.
    runtime.Destroy(Sounds(hero));
    EXPECT_FALSE(hero.PlayCharacterSound("roar"));
    EXPECT_FALSE(hero.TryPlayHitSound());
    EXPECT_FALSE(hero.TryPlayDropSound());
}

}  // namespace
