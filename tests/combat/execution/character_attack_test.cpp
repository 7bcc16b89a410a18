// The attack system behind a real character: the action gate, the attack frame and the hit.

#include <gtest/gtest.h>

#include <memory>

#include "combat/attacks/attack_system.h"
#include "combat/character/character.h"
#include "combat/conditions/condition_handler.h"
#include "combat/health/health_system.h"
#include "combat/stats/attribute_system.h"
#include "combat/targeting/offset_grid_targeting_module.h"
#include "core/event_manager.h"
#include "engine/core/object_template.h"
#include "engine/physics/box_collider2d.h"
#include "tests/combat/attacks/character_attack_fixture.h"

using namespace attack_testing;

namespace {

using CharacterAttackTest = CharacterAttackFixture;

TEST_F(CharacterAttackTest, TheAttackFrameStrikesTheCellAhead) {
    BuildOpen(5, 5);
    AttackData& strike = MakeAttack("Strike");
    strike.cooldown = 1;
    auto ahead = std::make_shared<CasterOffsetGridTargetingModule>();
    ahead->targettingDirection = TargettingDirection::Local;
    ahead->offset = {0, 1};
    strike.targetingModule = ahead;

    Character& hero = SpawnCharacter(2, 1, Faction::Player, &strike);
    Character& foe = SpawnCharacter(3, 2, Faction::Enemy, nullptr);
    hero.SetDirection(Direction::Right);
    AttackSystem* attacks = hero.GetComponent<AttackSystem>();
    ASSERT_EQ(hero.attackSystem(), attacks);
    EXPECT_EQ(attacks->owner(), &hero);

    RunUntil(1.0);  // the cooldown counts from registration
    ASSERT_TRUE(hero.PerformAttackAction(&strike));
    EXPECT_EQ(attacks->currentActionAttack(), &strike);
    EXPECT_FALSE(attacks->RequestActionBasedAttack(strike));  // its cooldown runs

    hero.OnAttackTiming();  // the clip's attack frame
    EXPECT_EQ(attacks->currentActionAttack(), nullptr);
    RunUntil(1.5);                   // the trigger's 0.1 s are over
    EXPECT_EQ(foe.currentHp(), 20);  // (3, 2) is not ahead of (2, 1) facing right

    foe.TeleportToGrid(At(3, 1));
    foe.transform().SetPosition({3, 1, 0});
    RunUntil(2.0);
    ASSERT_TRUE(hero.PerformAttackAction(&strike));
    hero.OnAttackTiming();
    RunFrames(1);
    EXPECT_EQ(foe.currentHp(), 16);
}

}  // namespace
