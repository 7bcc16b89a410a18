#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_system.h"
#include "combat/character/animation_flag_receiver.h"
#include "combat/character/character.h"
#include "combat/character/character_attacks.h"
#include "combat/character/character_sound_player.h"
#include "combat/conditions/condition_data.h"
#include "combat/conditions/condition_handler.h"
#include "combat/conditions/condition_owner.h"
#include "combat/health/health_system.h"
#include "combat/movement/character_move.h"
#include "combat/stats/attribute_system.h"
#include "core/event_manager.h"
#include "core/services/game_services.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/object_template.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"
#include "tests/support/frame_stepping.h"
#include "tests/support/temp_folder.h"
#include "world/grid/grid.h"
#include "world/grid/grid_cover.h"
#include "world/grid/grid_repository.h"
#include "world/grid/grid_tile.h"

namespace character_testing {

inline constexpr double kFrame = 1.0 / 64;

// What the cells heard, in order: "enter 2,1", "leave 1,1" (tiles) and "cover enter 2,1".
using CellLog = std::vector<std::string>;

class RecordingTile : public GridTile {
  public:
    CellLog* log = nullptr;
    void OnCharacterEnter(Character*) override { log->push_back("enter " + Where()); }
    void OnCharacterLeave(Character*) override { log->push_back("leave " + Where()); }

  private:
    std::string Where() const {
        return std::to_string(gridPosition().x) + "," + std::to_string(gridPosition().y);
    }
};

class RecordingCover : public GridCover {
  public:
    CellLog* log = nullptr;
    bool blocks = false;
    void OnCharacterEnter(Character*) override { log->push_back("cover enter " + Where()); }
    void OnCharacterLeave(Character*) override { log->push_back("cover leave " + Where()); }
    bool BlocksMovement(MovementType) const override { return blocks; }

  private:
    std::string Where() const {
        return std::to_string(gridPosition().x) + "," + std::to_string(gridPosition().y);
    }
};

// An attack system that accepts a request unless its cooldown still runs (one accepted
// request starts it; tests end it by hand) and writes down when attacks are generated.
class FakeAttacks : public engine::Component, public ICharacterAttacks {
  public:
    bool coolingDown = false;
    int performed = 0;
    std::vector<double> generatedAt;
    const AttackData* pending = nullptr;
    Character* owner = nullptr;

    void Initialize(std::function<float()>, std::function<float()>, std::function<float()>,
                    Character& character) override {
        owner = &character;
    }
    bool RequestActionBasedAttack(const AttackData& data) override {
        if (coolingDown) return false;
        coolingDown = true;
        pending = &data;
        return true;
    }
    void PerformAttack(const AttackData&) override { ++performed; }
    const AttackData* currentActionAttack() const override { return pending; }
    void ClearCurrentActionAttack() override { pending = nullptr; }
    void GenerateAttack(const AttackData&, GridEntity*) override {
        generatedAt.push_back(engine::Time::time());
    }
};

class FakeSounds : public engine::Component, public ICharacterSoundPlayer {
  public:
    std::map<std::string, int> played;

    engine::Transform& Origin() const override { return transform(); }
    bool Play(const std::string& key, engine::Vec3, std::optional<bool>) override {
        return Count(key);
    }
    bool PlayHitSound() override { return Count("hit"); }
    bool PlayDeathSound() override { return Count("death"); }
    bool PlayAttackSound() override { return Count("attack"); }
    bool PlaySkillChargeSound() override { return Count("skill charge"); }
    bool PlayChargeReadySound() override { return Count("charge ready"); }
    bool PlaySkillSound() override { return Count("skill"); }
    bool PlaySkillHitSound() override { return Count("skill hit"); }
    bool PlayMoveSound() override { return Count("move"); }
    bool PlayDropSound() override { return Count("drop"); }

  private:
    bool Count(const std::string& key) {
        ++played[key];
        return true;
    }
};

// Places conditions the way an attack's effect asset does.
class TestConditionOwner : public IConditionOwner {
  public:
    bool KeepsStatModifiersAfterExpiry() const override { return false; }
};

class FakeNumbers : public engine::Component, public IDamageNumbers {
  public:
    std::vector<DamageNumberRequest> shown;
    void ShowNumber(const DamageNumberRequest& request) override { shown.push_back(request); }
};

// The animator of the test characters: a looping move, a 0.5 s attack clip whose attack
// frame sits at 0.6 of it, and the parameters every character sets.
inline constexpr const char* kTestController = R"({
  "defaultState": "Idle",
  "parameters": [
    { "name": "Direction", "kind": "float", "default": 1 },
    { "name": "Move", "kind": "bool" }, { "name": "JumpUp", "kind": "bool" },
    { "name": "Dash", "kind": "bool" }, { "name": "Swing", "kind": "bool" },
    { "name": "Die", "kind": "trigger" },
    { "name": "MoveSpeed", "kind": "float", "default": 1 },
    { "name": "AttackSpeed", "kind": "float", "default": 1 },
    { "name": "SkillSpeed", "kind": "float", "default": 1 }
  ],
  "states": [
    { "name": "Idle", "length": 0.5, "loop": true },
    { "name": "Move", "length": 0.3, "loop": true, "speedParameter": "MoveSpeed" },
    { "name": "Swing", "length": 0.5, "speedParameter": "AttackSpeed",
      "events": [ { "time": 0.6, "handler": "OnAttackTiming" } ] },
    { "name": "Die", "length": 0.6 }
  ],
  "transitions": [
    { "from": "Any", "to": "Die", "canTransitionToSelf": false,
      "conditions": [ { "parameter": "Die", "mode": "trigger" } ] },
    { "from": "Idle", "to": "Swing", "conditions": [ { "parameter": "Swing", "mode": "true" } ] },
    { "from": "Idle", "to": "Move", "conditions": [ { "parameter": "Move", "mode": "true" } ] },
    { "from": "Move", "to": "Idle", "conditions": [ { "parameter": "Move", "mode": "false" } ] },
    { "from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1 }
  ]
})";

// A kind with 10 health, a step of 0.3 s and a clip-long attack of 0.5 s.
inline CharacterData TestData() {
    CharacterData data;
    data.maxHp = 10;
    data.attackDamage = 3;
    data.moveSpeed = 0.3f;
    data.attackSpeed = 0.5f;
    data.criticalDamageRate = 1.5f;
    data.moveClipLength = 0.3f;
    data.attackClipLength = 0.5f;
    return data;
}

// A headless runtime at the fixed 1/64 s step with the cell store, the event hub and
// characters built as their templates build them: the stats, health, conditions, mover,
// attack system, collider and sound player on the root; a "Sprite" child with the
// renderer, the animator and the event relay; a "Shadow" child.
class CharacterTest : public ::testing::Test {
  protected:
    // Before the runtime, so a save written while the scene is torn down lands in a
    // folder that is removed after it.
    engine::testing::TempFolder temp;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    EventManager& events = runtime.CreateGameObject("EventManager").AddComponent<EventManager>();
    GridRepository* store = &runtime.CreateGameObject("grid store").AddComponent<GridRepository>();
    CellLog cellLog;
    TestConditionOwner conditionOwner;
    int statSource = 0;
    std::shared_ptr<const engine::AnimatorController> controller = LoadTestController();
    // Characters spawned while set carry the game's attack system instead of the recording
    // one (Attacks() then has nothing to give).
    bool realAttackSystem = false;
    AttackData swing = [] {
        AttackData data;
        data.name = "Swing";
        data.animName = "Swing";
        return data;
    }();

    static std::shared_ptr<const engine::AnimatorController> LoadTestController() {
        auto loaded = engine::AnimatorControllerFromText(kTestController, "test", "test.json");
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
        if (!loaded) return nullptr;
        return std::make_shared<const engine::AnimatorController>(std::move(loaded).value());
    }

    // Rows drawn top row first: '.' a recording floor tile, '#' a floor under a cover that
    // blocks movement, 'c' a floor with a recording cover, ' ' no tile.
    void BuildMap(const std::vector<std::string>& rows) {
        const int h = static_cast<int>(rows.size());
        const int w = h ? static_cast<int>(rows[0].size()) : 0;
        store->Initialize(GridArray(w, h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const char c = rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)];
                if (c == ' ') continue;
                auto& tile = runtime.CreateGameObject("tile").AddComponent<RecordingTile>();
                tile.log = &cellLog;
                tile.Initialize(At(x, y));
                if (c == '#' || c == 'c') {
                    auto& cover = runtime.CreateGameObject("cover").AddComponent<RecordingCover>();
                    cover.log = &cellLog;
                    cover.blocks = c == '#';
                    cover.Initialize(At(x, y));
                }
            }
        }
    }

    Grid* At(int x, int y) { return store->GetGridAt(x, y); }

    template <class C = Character>
    C& Spawn(int x, int y, const CharacterData& data = TestData(),
             Faction faction = Faction::Enemy) {
        engine::ObjectTemplate recipe("Hero", [this, faction](engine::GameObject& root) {
            root.AddComponent<AttributeSystem>();
            root.AddComponent<HealthSystem>().faction = faction;
            root.AddComponent<ConditionHandler>();
            root.AddComponent<CharacterMove>();
            if (realAttackSystem)
                root.AddComponent<AttackSystem>().faction = faction;
            else
                root.AddComponent<FakeAttacks>();
            root.AddComponent<engine::BoxCollider2D>();
            root.AddComponent<FakeSounds>();
            root.AddComponent<C>();
            engine::GameObject& sprite = runtime.CreateGameObject("Sprite", &root);
            sprite.AddComponent<engine::SpriteRenderer>("Hero");
            sprite.AddComponent<engine::Animator>(controller);
            sprite.AddComponent<AnimationFlagReceiver>();
            runtime.CreateGameObject("Shadow", &root);
        });
        engine::GameObject& object = runtime.Instantiate(recipe, {});
        C& character = *object.GetComponent<C>();
        character.SetData(data);
        EXPECT_TRUE(character.Initialize(At(x, y)));
        return character;
    }

    static FakeAttacks& Attacks(const Character& c) { return *c.GetComponent<FakeAttacks>(); }
    static FakeSounds& Sounds(const Character& c) { return *c.GetComponent<FakeSounds>(); }
    static engine::SpriteRenderer& Renderer(const Character& c) { return *c.spriteRenderer(); }

    // A status condition of `seconds` on `character`.
    void Afflict(Character& character, StatusType status, float seconds) {
        auto data = std::make_shared<ConditionData>();
        data->name = EnumName(status);
        data->behaviorType = EffectBehaviorType::ActiveAbility;
        data->statusTypeToApply = status;
        data->duration = seconds;
        character.conditionHandler()->AddEffect(data, character.attributeSystem(), &conditionOwner,
                                                0);
    }
    // Changes a stat through a modifier of its own source.
    void AddToStat(Character& character, StatType stat, float value, ModifierType type) {
        character.attributeSystem()->AddModifier(stat, StatModifier(value, type, &statSource));
    }

    FakeNumbers& ProvideNumbers() {
        auto& numbers = runtime.CreateGameObject("numbers").AddComponent<FakeNumbers>();
        GameServices::Current().Provide<IDamageNumbers>(numbers, numbers);
        return numbers;
    }

    static double Now() { return engine::Time::time(); }
    void RunFrames(int frames) { engine::testing::RunFrames(runtime, frames); }
    void RunUntil(double seconds) { engine::testing::RunUntilGameTime(runtime, seconds); }
    // Frames until `done` holds (at most `limit` seconds); the clock when it first held.
    template <class Pred>
    double RunUntilTrue(Pred done, double limit = 5) {
        while (!done()) {
            if (Now() > limit) return -1;
            runtime.RunFrame();
        }
        return Now();
    }
};

}  // namespace character_testing
