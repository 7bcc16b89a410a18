/*
 * Builds headless scenes for combat tests: a runtime on the null platform, one object with the
 * event manager, and characters whose stats, health and conditions components sit on one game
 * object. A test makes a character from a struct of base values, then steps frames or runs to a
 * game time. Health pulls its limits from the stats through callbacks, so both must stay on the
 * same live object.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "combat/conditions/condition_handler.h"
#include "combat/health/health_system.h"
#include "combat/stats/attribute_system.h"
#include "combat/stats/character_base_stats.h"
#include "core/event_manager.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/frame_stepping.h"

namespace combat_testing {

// Each getter returns its field as it stands, so a test changes only the values it cares about and
// keeps the other defaults.
struct FixedBaseStats : ICharacterBaseStats {
    float maxHp = 10;
    float energy = 0;
    float defenceRate = 0;
    float attack = 10;
    float moveSpeed = 0.3f;
    float criticalRate = 0;
    float criticalDamage = 1.5f;
    float attackSpeed = 0.5f;

    float BaseMaxHp() const override { return maxHp; }
    float BaseEnergy() const override { return energy; }
    float BaseDefenceRate() const override { return defenceRate; }
    float BaseAttackDamage() const override { return attack; }
    float BaseMoveSpeed() const override { return moveSpeed; }
    float BaseCriticalRate() const override { return criticalRate; }
    float BaseCriticalDamage() const override { return criticalDamage; }
    float BaseAttackSpeed() const override { return attackSpeed; }
};

// The three combat components of a character, wired as a character wires them: health reads
// its maximum and block chance from the stats.
struct TestCharacter {
    // Plain pointers that own nothing, so copying the struct gives a second view of the same
    // character.
    engine::GameObject* object = nullptr;
    AttributeSystem* stats = nullptr;
    HealthSystem* health = nullptr;
    ConditionHandler* conditions = nullptr;
};

// A headless runtime at the fixed 1/64 s step, with the global event hub.
class CombatFixture : public ::testing::Test {
  protected:
    engine::NullPlatform platform;
    // Members are built top to bottom: the runtime takes the platform and the events member needs
    // the runtime, so this order must stay.
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    EventManager& events = runtime.CreateGameObject("EventManager").AddComponent<EventManager>();

    TestCharacter MakeCharacter(const std::string& name, const FixedBaseStats& base = {}) {
        TestCharacter c;
        c.object = &runtime.CreateGameObject(name);
        c.stats = &c.object->AddComponent<AttributeSystem>();
        c.health = &c.object->AddComponent<HealthSystem>();
        c.conditions = &c.object->AddComponent<ConditionHandler>();
        // Stats get their base values first, so the callbacks given to health have something to
        // read from its very first call.
        c.stats->Initialize(base);
        // The lambdas copy this pointer. Capturing c by reference instead would tie them to a
        // local that ends with this function.
        AttributeSystem* stats = c.stats;
        c.health->Initialize([stats] { return stats->GetCalculateStat(StatType::Hp); },
                             [stats] { return stats->GetCalculateStat(StatType::DefenceRate); });
        return c;
    }

    void RunFrames(int frames) { engine::testing::RunFrames(runtime, frames); }
    void RunUntil(double seconds) { engine::testing::RunUntilGameTime(runtime, seconds); }
};

}  // namespace combat_testing
