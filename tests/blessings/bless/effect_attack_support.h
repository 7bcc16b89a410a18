#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_system.h"
#include "combat/targeting/base_targeting_module.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "tests/blessings/bless/bless_fixture.h"

namespace bless_testing {

// Answers a fixed result and counts the launches that asked it.
class CountingTargeting final : public BaseTargetingModule {
  public:
    std::optional<TargetingResult> result;
    mutable int asked = 0;

    std::optional<TargetingResult> FindTargets(const TargetingContext&) const override {
        ++asked;
        return result;
    }
};

// The sound manager's blessing sounds, counted by name; the rest is silent.
class RecordingSounds : public engine::Component, public ISoundManager {
  public:
    std::map<std::string, int> played;

    void PlayDefaultBGM() override {}
    void PlayBlessingBGM() override {}
    void PlayShopBGM() override {}
    void PlayPotRoomBGM() override {}
    void PlaySFX(const std::string&, float) override {}
    void PlayGameOverBGM() override {}
    void PlayNovaEffectSound(engine::Vec3) override { ++played["nova"]; }
    void PlayIceNovaEffectSound(engine::Vec3) override { ++played["ice nova"]; }
    void PlayExplosiveMushroomSpawnSound(engine::Vec3) override { ++played["mushroom"]; }
    void PlayJavelinEffectSound(engine::Vec3) override { ++played["javelin"]; }
    void PlayThunderboltEffectSound(engine::Vec3) override { ++played["thunderbolt"]; }
    void PlayHandaxeEffectSound(engine::Vec3) override { ++played["hand axe"]; }
    void PlayGhostSwordEffectSound(engine::Vec3) override { ++played["ghost sword"]; }
};

// The blessing fixture with the game's attack system on the player (Attack 10, no
// critical), a recording sound manager and helpers for attack assets and enemies.
class EffectAttackTest : public BlessTest {
  protected:
    EffectAttackTest() : BlessTest(true) {
        AddToStat(*player, StatType::Attack, 7, ModifierType::Const);
        GameServices::Current().Provide<ISoundManager>(sounds, sounds);
    }

    // An attack of damage rate 1 hitting where its targeting says; kept for the test.
    AttackData& MakeAttack(const std::string& name, float cooldown = 0) {
        AttackData& attack = assets_.emplace_back();
        attack.name = name;
        attack.damageRate = 1;
        attack.cooldown = cooldown;
        attack.colliderData.colliderShape = ColliderShapeType::Box;
        attack.colliderData.colliderRange = 0.8f;
        auto targeting = std::make_shared<CountingTargeting>();
        targetings_[&attack] = targeting;
        attack.targetingModule = targeting;
        return attack;
    }
    CountingTargeting& TargetingOf(const AttackData& attack) { return *targetings_.at(&attack); }
    int Launches(const AttackData& attack) { return TargetingOf(attack).asked; }

    // An enemy of 100 health at (x, y).
    Character& Enemy(int x, int y) {
        CharacterData sturdy = character_testing::TestData();
        sturdy.maxHp = 100;
        return Spawn(x, y, sturdy, Faction::Enemy);
    }
    AttackSystem& PlayerSystem() { return *dynamic_cast<AttackSystem*>(player->attackSystem()); }

    // One blessing of `kind` holding `tag` at `grade`, its buff given the attacks, confirmed
    // onto slot 0; its live effect.
    template <class E>
    E* Hold(std::string_view kind, std::vector<std::shared_ptr<ConditionData>> conditions,
            BlessTag tag, const AttackData* attack, std::vector<const AttackData*> byGrade = {},
            int grade = 0, float custom = 0) {
        auto asset = MakeBless(nextId_++, kind, std::move(conditions));
        auto buff = std::const_pointer_cast<BlessBuff>(asset->buffEffect);
        buff->attackData = attack;
        buff->attacksByGrade = std::move(byGrade);
        Register(asset);
        copy = std::make_shared<BlessInstance>(asset, 1);
        copy->RestoreSavedState(grade, {tag}, custom);
        Confirm(copy, 0);
        return Effect<E>();
    }
    template <class E>
    E* Effect() {
        return holder->activeEffects().empty()
                   ? nullptr
                   : dynamic_cast<E*>(holder->activeEffects().back().get());
    }

    RecordingSounds& sounds = runtime.CreateGameObject("sounds").AddComponent<RecordingSounds>();
    std::shared_ptr<BlessInstance> copy;

  private:
    int nextId_ = 600;
    std::deque<AttackData> assets_;
    std::map<const AttackData*, std::shared_ptr<CountingTargeting>> targetings_;
};

}  // namespace bless_testing
