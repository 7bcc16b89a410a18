#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_owner.h"
#include "combat/attacks/attack_system.h"
#include "combat/execution/base_effect_module.h"
#include "combat/execution/effect_context.h"
#include "combat/health/health_system.h"
#include "combat/targeting/base_targeting_module.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/util/log.h"
#include "tests/support/frame_stepping.h"
#include "tests/world/support/world_fixture.h"

namespace attack_testing {

// A character as the attack layer sees one: a grid entity that answers the owner questions.
class TestFighter : public GridEntity, public IAttackOwner {
  public:
    bool IsCharacter() const override { return true; }
    bool IsPlayer() const override { return player; }
    const AttackData* PlayerNormalAttack() const override { return normalAttack; }
    bool IsAttackOwnerDead() const override { return dead; }

    bool player = false;
    const AttackData* normalAttack = nullptr;
    bool dead = false;
    // What the attack system reads through its stat readers.
    float attack = 10;
    float criticalRate = 0;
    float criticalDamage = 1.5f;
};

struct Fighter {
    engine::GameObject* object = nullptr;
    TestFighter* body = nullptr;
    HealthSystem* health = nullptr;
    AttackSystem* attacks = nullptr;
};

// Records what each run of an effect was given.
struct EffectCall {
    std::string tag;
    EffectContext context;
};

class RecordingEffect final : public BaseEffectModule {
  public:
    RecordingEffect(std::string tag, std::vector<EffectCall>& log)
        : tag_(std::move(tag)), log_(&log) {}
    void Execute(const EffectContext& context) const override { log_->push_back({tag_, context}); }

  private:
    std::string tag_;
    std::vector<EffectCall>* log_;
};

// Answers a fixed result and remembers the contexts it was asked with.
class FixedTargeting final : public BaseTargetingModule {
  public:
    std::optional<TargetingResult> result;
    mutable std::vector<TargetingContext> asked;

    std::optional<TargetingResult> FindTargets(const TargetingContext& context) const override {
        asked.push_back(context);
        return result;
    }
};

// A runtime with the cell store and helpers to stand fighters on it. Fighters carry a box
// collider of 0.9 cells, so a hit trigger on their cell meets them and one on the next cell
// does not. Hit points are 100 with no block chance unless changed.
class AttackTest : public world_testing::WorldTest {
  protected:
    engine::LogCapture log{engine::LogCapture::Silent};

    Fighter MakeFighter(const std::string& name, int x, int y, Faction faction = Faction::Player,
                        Direction facing = Direction::Up, float maxHp = 100) {
        Fighter f;
        f.object = &runtime.CreateGameObject(name);
        f.body = &f.object->AddComponent<TestFighter>();
        f.health = &f.object->AddComponent<HealthSystem>();
        f.object->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.9f, 0.9f});
        f.attacks = &f.object->AddComponent<AttackSystem>();
        f.body->SetDirection(facing);
        if (Grid* cell = At(x, y)) {
            f.body->Initialize(cell);
            f.object->transform().SetPosition(cell->vector3Pos());
        } else {
            f.object->transform().SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
        }
        f.health->ChangeFaction(faction);
        f.health->Initialize([maxHp] { return maxHp; }, [] { return 0.0f; });
        f.attacks->ChangeFaction(faction);
        TestFighter* body = f.body;
        f.attacks->Initialize([body] { return body->attack; },
                              [body] { return body->criticalRate; },
                              [body] { return body->criticalDamage; }, *body);
        return f;
    }

    // An attack asset kept for the test's length.
    AttackData& MakeAttack(const std::string& name) {
        AttackData& data = attacks_.emplace_back();
        data.name = name;
        data.damageRate = 1;
        data.colliderData.colliderShape = ColliderShapeType::Box;
        data.colliderData.colliderRange = 0.8f;
        return data;
    }

    void RunFrames(int frames) { engine::testing::RunFrames(runtime, frames); }
    void RunUntil(double seconds) { engine::testing::RunUntilGameTime(runtime, seconds); }

  private:
    std::deque<AttackData> attacks_;
};

inline EffectInfo Entry(std::shared_ptr<const BaseEffectModule> effect, EffectTriggerType trigger,
                        float rate) {
    EffectInfo info;
    info.effectData = std::move(effect);
    info.triggerType = trigger;
    info.effectRate = rate;
    return info;
}

}  // namespace attack_testing
