/*
 * Sets up AI-driven characters for the combat AI tests, with the attacks, states and map they
 * need. SpawnFighter assembles a character whose machine is ticked by a component on the same
 * object, Tune initializes that machine again with new stats, and Start gives it a first state and
 * switches it on. A map has to be built before a fighter is spawned, because spawning looks up a
 * cell. Attacks and states are stored in the fixture and passed on by address, so the machine and
 * the transitions point into that storage for the length of a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "combat/ai/ai_assets.h"
#include "combat/ai/ai_blackboard.h"
#include "combat/ai/state_machine.h"
#include "combat/attacks/attack_system.h"
#include "tests/combat/support/character_fixture.h"

namespace ai_testing {

// Ticks the machine on its object once a frame, after the character's own step, as the
// enemy does.
class MachineTicker : public engine::Component {
  public:
    StateMachine* machine = nullptr;

  protected:
    void Update() override {
        // SpawnFighter sets the pointer only after the object has been instantiated; until then an
        // update does nothing.
        if (machine) machine->UpdateMachine();
    }
};

// The test characters' controller with a 0.5 s "Disappear" state.
inline constexpr const char* kAiController = R"({
  "defaultState": "Idle",
  "parameters": [
    { "name": "Direction", "kind": "float", "default": 1 },
    { "name": "Move", "kind": "bool" }, { "name": "Swing", "kind": "bool" },
    { "name": "Die", "kind": "trigger" },
    { "name": "MoveSpeed", "kind": "float", "default": 1 },
    { "name": "AttackSpeed", "kind": "float", "default": 1 },
    { "name": "SkillSpeed", "kind": "float", "default": 1 }
  ],
  "states": [
    { "name": "Idle", "length": 0.5, "loop": true },
    { "name": "Move", "length": 0.3, "loop": true },
    { "name": "Swing", "length": 0.5 },
    { "name": "Disappear", "length": 0.5 }
  ],
  "transitions": [
    { "from": "Idle", "to": "Swing", "conditions": [ { "parameter": "Swing", "mode": "true" } ] },
    { "from": "Idle", "to": "Move", "conditions": [ { "parameter": "Move", "mode": "true" } ] },
    { "from": "Move", "to": "Idle", "conditions": [ { "parameter": "Move", "mode": "false" } ] },
    { "from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1 }
  ]
})";

// An AI-driven character: a real attack system with the given action attacks, the
// blackboard, the machine and its ticker. The machine is initialized but left off.
struct Fighter {
    // These pointers do not own anything. The runtime owns the object, so they dangle once a test
    // destroys it.
    Character* character = nullptr;
    StateMachine* machine = nullptr;
    AIBlackboard* board = nullptr;
    AttackSystem* attacks = nullptr;
};

// A step of 0.25 s, an attack of 0.5 s; frames are 1/64 s.
class AiTest : public character_testing::CharacterTest {
  protected:
    // One controller is loaded per test and shared by each fighter spawned in it. It is null if
    // the text fails to load, which also fails the test.
    std::shared_ptr<const engine::AnimatorController> aiController = LoadAiController();
    // A deque, because adding at its end leaves references to earlier elements valid; a vector
    // could move attacks that fighters already point to.
    std::deque<AttackData> attackAssets;
    // Also a deque for its stable addresses: transitions, initialState and the tests hold pointers
    // to these states while more are being added.
    std::deque<StateSO> states;

    static std::shared_ptr<const engine::AnimatorController> LoadAiController() {
        auto loaded = engine::AnimatorControllerFromText(kAiController, "ai", "ai.json");
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().message);
        if (!loaded) return nullptr;
        return std::make_shared<const engine::AnimatorController>(std::move(loaded).value());
    }

    static CharacterData FighterData() {
        CharacterData data = character_testing::TestData();
        // At 1/64 s a frame, a step of 0.25 s takes 16 frames.
        data.moveSpeed = 0.25f;
        return data;
    }

    // Works in two stages: the recipe adds the components and child objects, then the data, the
    // cell and the machine are set from outside. The machine comes last because it is initialized
    // with a character that already stands on its cell.
    Fighter SpawnFighter(int x, int y, Faction faction = Faction::Enemy,
                         std::vector<const AttackData*> attacks = {},
                         const CharacterData& data = FighterData()) {
        engine::ObjectTemplate recipe(
            "Fighter", [this, faction, attacks](engine::GameObject& root) {
                root.AddComponent<AttributeSystem>();
                root.AddComponent<HealthSystem>().faction = faction;
                root.AddComponent<ConditionHandler>();
                root.AddComponent<CharacterMove>();
                auto& attackSystem = root.AddComponent<AttackSystem>();
                // The side is stored in both the health and the attack component; both take the
                // same argument so that they cannot disagree.
                attackSystem.faction = faction;
                attackSystem.initActionBasedAttacks = attacks;
                root.AddComponent<engine::BoxCollider2D>();
                root.AddComponent<character_testing::FakeSounds>();
                root.AddComponent<Character>();
                root.AddComponent<AIBlackboard>();
                root.AddComponent<StateMachine>();
                root.AddComponent<MachineTicker>();
                engine::GameObject& sprite = runtime.CreateGameObject("Sprite", &root);
                sprite.AddComponent<engine::SpriteRenderer>("Hero");
                sprite.AddComponent<engine::Animator>(aiController);
                sprite.AddComponent<AnimationFlagReceiver>();
                runtime.CreateGameObject("Shadow", &root);
            });
        engine::GameObject& object = runtime.Instantiate(recipe, {});
        Fighter f;
        f.character = object.GetComponent<Character>();
        f.machine = object.GetComponent<StateMachine>();
        f.board = object.GetComponent<AIBlackboard>();
        f.attacks = object.GetComponent<AttackSystem>();
        object.GetComponent<MachineTicker>()->machine = f.machine;
        f.character->SetData(data);
        // A refused cell is recorded as a failure, but the fighter is still returned and the test
        // runs on.
        EXPECT_TRUE(f.character->Initialize(At(x, y)));
        f.machine->Initialize(*f.character);
        return f;
    }

    // An attack whose centre is `offset` ahead, reaching `length` around it.
    AttackData& MakeAttack(const std::string& name, RangeType type, engine::Int2 offset,
                           int length = 0, float cooldown = 0) {
        AttackData& data = attackAssets.emplace_back();
        data.name = name;
        // Matches the controller's "Swing" state, whose length of 0.5 with an exit time of 1 gives
        // the attack its 0.5 s.
        data.animName = "Swing";
        data.cooldown = cooldown;
        // With the default length of 0, a WorldSquare covers just the one cell at the offset.
        data.attackRanges.push_back(RangeModule{type, offset, length, {1, 1}});
        return data;
    }

    // Makes h rows of w open cells: BuildOpen(4, 1) is a single row of four.
    void BuildOpen(int w, int h) { BuildMap(std::vector<std::string>(h, std::string(w, '.'))); }

    // Sets the tuning and starts the enemy's life again with it.
    static void Tune(Fighter& f, AiStats stats = {}) {
        f.machine->aiStats = stats;
        f.machine->Initialize(*f.character);
    }

    // A state of the given actions whose only transition goes to `next` unconditionally
    // (none: no transition).
    StateSO& MakeState(const std::string& name, std::vector<const ActionSO*> actions,
                       const StateSO* next = nullptr) {
        StateSO& state = states.emplace_back();
        state.name = name;
        state.actions = std::move(actions);
        // An empty decision list counts as true, so `next` is taken at the first unlocked tick and
        // the null false state is never used.
        if (next) state.transitions.push_back(StateTransition{Operator::AND, {}, next, nullptr});
        return state;
    }

    // Turns the machine on in `state`.
    static void Start(Fighter& f, const StateSO& state) {
        // Must be set before the machine is enabled, since enabling enters this state at once.
        // Enabling is counted, so a single Start does not undo two disables.
        f.machine->initialState = &state;
        f.machine->OnEnableAI();
    }

    static engine::Int2 Cell(const Character& c) {
        // A character can hold no cell, for instance after vanishing. It then gives {-1, -1}, so a
        // comparison fails cleanly instead of reading through null.
        return c.thisGrid() ? c.thisGrid()->pos() : engine::Int2{-1, -1};
    }
};

}  // namespace ai_testing
