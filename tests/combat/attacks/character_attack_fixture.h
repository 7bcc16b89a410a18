#pragma once

#include "combat/attacks/attack_system.h"
#include "combat/character/character.h"
#include "combat/conditions/condition_handler.h"
#include "combat/health/health_system.h"
#include "combat/stats/attribute_system.h"
#include "core/event_manager.h"
#include "engine/core/object_template.h"
#include "engine/physics/box_collider2d.h"
#include "tests/combat/attacks/attack_test_support.h"

namespace attack_testing {

// Real characters on the cells, built as their templates build them, with the global event
// hub their hits report to.
class CharacterAttackFixture : public AttackTest {
  protected:
    EventManager& events = runtime.CreateGameObject("EventManager").AddComponent<EventManager>();

    // A character of `faction` on (x, y) whose one action attack is `attack` (none for null).
    Character& SpawnCharacter(int x, int y, Faction faction, const AttackData* attack) {
        engine::ObjectTemplate recipe("Fighter", [faction, attack](engine::GameObject& root) {
            root.AddComponent<AttributeSystem>();
            root.AddComponent<HealthSystem>().faction = faction;
            root.AddComponent<ConditionHandler>();
            root.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.9f, 0.9f});
            auto& attacks = root.AddComponent<AttackSystem>();
            attacks.faction = faction;
            if (attack) attacks.initActionBasedAttacks = {attack};
            root.AddComponent<Character>();
        });
        Character& character = *runtime.Instantiate(recipe, {}).GetComponent<Character>();
        CharacterData data;
        data.maxHp = 20;
        data.attackDamage = 4;
        data.attackSpeed = 0.5f;
        data.moveSpeed = 0.3f;
        data.criticalDamageRate = 1.5f;
        character.SetData(data);
        EXPECT_TRUE(character.Initialize(At(x, y)));
        return character;
    }
};

}  // namespace attack_testing
