// Features are hit by the attacks of every side, like characters.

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
#include "world/features/pot.h"

using namespace attack_testing;

namespace {

class FeatureHitTest : public CharacterAttackFixture {
  protected:
    // A pot as its template builds it: neutral, with the collider hits meet.
    Pot& PlacePot(int x, int y) {
        engine::ObjectTemplate recipe("Prison_Pot", [](engine::GameObject& root) {
            // Two points let the pot outlast the first strike and break on the second.
            root.AddComponent<Pot>().maxDurability = 2;
            root.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.8f, 0.8f});
        });
        engine::GameObject& object = runtime.Instantiate(recipe, At(x, y)->vector3Pos());
        Pot& pot = *object.GetComponent<Pot>();
        // Initialize takes the cell itself, while Instantiate was given just a world position; the
        // test's last check looks at this tie from the cell's side.
        pot.Initialize(At(x, y));
        return pot;
    }
};

TEST_F(FeatureHitTest, APlayerAndAnEnemyEachTakeOnePointOfANeutralPot) {
    BuildOpen(5, 5);
    AttackData& strike = MakeAttack("Strike");
    auto ahead = std::make_shared<CasterOffsetGridTargetingModule>();
    // Local turns the offset with the caster's facing, so one shared attack reaches (2, 2) both
    // from (1, 2) facing right and from (3, 2) facing left.
    ahead->targettingDirection = TargettingDirection::Local;
    ahead->offset = {0, 1};
    strike.targetingModule = ahead;

    Pot& pot = PlacePot(2, 2);
    // This reference turns false once the pot is destroyed; the plain pot reference must not be
    // read after that point.
    engine::Ref<Pot> alive(&pot);
    Character& hero = SpawnCharacter(1, 2, Faction::Player, &strike);
    Character& foe = SpawnCharacter(3, 2, Faction::Enemy, &strike);
    hero.SetDirection(Direction::Right);
    foe.SetDirection(Direction::Left);
    RunUntil(1.0);

    ASSERT_TRUE(hero.PerformAttackAction(&strike));
    // The test gives the attack its timing call by hand, and the frame after it lets the hit be
    // settled before the checks.
    hero.OnAttackTiming();
    RunFrames(1);
    EXPECT_EQ(pot.currentDurability, 1) << "4 damage counts as one hit";
    EXPECT_EQ(foe.currentHp(), 20) << "the pot stands between them";

    ASSERT_TRUE(foe.PerformAttackAction(&strike));
    foe.OnAttackTiming();
    RunFrames(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(At(2, 2)->gridEntity(), nullptr);
}

}  // namespace
