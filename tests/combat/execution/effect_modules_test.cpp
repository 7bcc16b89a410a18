/*
 * Tests effects that act on what a targeting module finds: firing a further attack, knocking back
 * and placing a condition. Armed builds complete characters with a real attack system, From
 * assembles the context an effect is executed with, and Finds supplies targeting with a fixed
 * answer. Further attacks go through the caster's attack system and need frames to do damage,
 * while a condition is there as soon as Execute returns. An effect run without a target object is
 * expected to do nothing, even if its targeting finds someone.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "combat/attacks/attack_system.h"
#include "combat/execution/additional_attack_effect_modules.h"
#include "combat/execution/effect_context.h"
#include "combat/execution/knock_back_effect_module.h"
#include "combat/execution/target_apply_condition_effect.h"
#include "engine/util/random.h"
#include "tests/combat/attacks/attack_test_support.h"
#include "tests/combat/support/character_fixture.h"

using attack_testing::EffectCall;
using attack_testing::Entry;
using attack_testing::FixedTargeting;
using attack_testing::RecordingEffect;
using engine::Vec3;

namespace {

// Characters with a real attack system, so effects can fire further attacks through it.
class EffectModulesTest : public character_testing::CharacterTest {
  protected:
    // Builds the character from a template with its sprite and shadow children, then sets its data
    // and places it on the cell; Initialize comes last because it puts the finished character on
    // the map. The faction goes to both the health and the attack system, which each hold their
    // own.
    Character& Armed(int x, int y, Faction faction) {
        engine::ObjectTemplate recipe("Fighter", [this, faction](engine::GameObject& root) {
            root.AddComponent<AttributeSystem>();
            root.AddComponent<HealthSystem>().faction = faction;
            root.AddComponent<ConditionHandler>();
            root.AddComponent<CharacterMove>();
            root.AddComponent<AttackSystem>().faction = faction;
            root.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.9f, 0.9f});
            root.AddComponent<character_testing::FakeSounds>();
            root.AddComponent<Character>();
            engine::GameObject& sprite = runtime.CreateGameObject("Sprite", &root);
            sprite.AddComponent<engine::SpriteRenderer>("Hero");
            sprite.AddComponent<engine::Animator>(controller);
            sprite.AddComponent<AnimationFlagReceiver>();
            runtime.CreateGameObject("Shadow", &root);
        });
        Character& character = *runtime.Instantiate(recipe, {}).GetComponent<Character>();
        character.SetData(character_testing::TestData());
        EXPECT_TRUE(character.Initialize(At(x, y)));
        return character;
    }

    // The context holds a plain pointer to the targeting, so the shared pointer is stored in kept_
    // to keep the object alive. The raw pointer has to be taken before the move empties the
    // argument.
    static EffectContext From(Character& caster, Character* target,
                              std::shared_ptr<const BaseTargetingModule> targeting) {
        EffectContext context;
        context.CasterObject = &caster.gameObject();
        context.TargetObject = target ? &target->gameObject() : nullptr;
        context.effectPosition = caster.transform().position();
        context.targetingData = targeting.get();
        kept_.push_back(std::move(targeting));
        return context;
    }
    // An empty optional stands for targeting that finds nothing. The returned object also records
    // each query in its asked list.
    static std::shared_ptr<FixedTargeting> Finds(std::optional<TargetingResult> result) {
        auto targeting = std::make_shared<FixedTargeting>();
        targeting->result = std::move(result);
        return targeting;
    }
    static TargetingResult Entities(std::vector<GridEntity*> entities) {
        return TargetingResult(std::move(entities));
    }
    // An instant attack with its own targeting, logging each start.
    AttackData& Bolt(std::shared_ptr<FixedTargeting> own) {
        AttackData& data = attacks_.emplace_back();
        data.name = "Bolt";
        data.damageRate = 1;
        data.colliderData.colliderRange = 0.8f;
        data.targetingModule = std::move(own);
        data.onStartEffects = {Entry(std::make_shared<RecordingEffect>("start", starts),
                                     EffectTriggerType::OnCast, 100)};
        return data;
    }
    static int Hp(const Character& c) { return c.healthSystem()->CurrentHp(); }

    std::vector<EffectCall> starts;
    // A deque, because effects and tests hold pointers and references to these attacks, and adding
    // to the end of a deque does not move the elements already there.
    std::deque<AttackData> attacks_;
    // Static because From is static. The entries therefore outlive the single test and pile up
    // over the run.
    static inline std::vector<std::shared_ptr<const BaseTargetingModule>> kept_;
    engine::ScriptedRandomSource rolls = engine::ScriptedRandomSource::FromValues({0.5f});
    // Declared after the source it refers to, so it is destroyed first.
    engine::ScopedRandomSource scopedRolls{rolls};
};

TEST_F(EffectModulesTest, AnAdditionalAttackStrikesWhatTheEffectFindsElseWhatItsOwnTargetingFinds) {
    BuildMap(std::vector<std::string>(5, "........"));
    Character& caster = Armed(1, 1, Faction::Player);
    Character& victim = Armed(4, 1, Faction::Enemy);
    Character& other = Armed(4, 3, Faction::Enemy);

    struct Case {
        const char* what;
        bool fromTarget;
        bool withTarget;
        bool effectFinds;
        Character* struck;
        // Whose transform the additional attack's own targeting was asked about.
        Character* askedAbout;
    };
    // The effect's own finds come first, and the attack's own targeting is asked just when they
    // are empty. The module type then decides whether it is asked about the caster or the target.
    // The last row finds the victim but has no target object, so nothing starts.
    const Case cases[] = {
        {"the effect's targets", false, true, true, &victim, nullptr},
        {"its own targeting, from the caster", false, true, false, &other, &caster},
        {"its own targeting, from the target", true, true, false, &other, &victim},
        {"no target object, as an end effect", false, false, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so its list of queries starts empty.
        auto own = Finds(Entities({&other}));
        AttackData& bolt = Bolt(own);
        std::shared_ptr<AdditionalAttackEffectModule> effect;
        if (c.fromTarget)
            effect = std::make_shared<TargetAdditionalAttackEffectModule>();
        else
            effect = std::make_shared<CasterAdditionalAttackEffectModule>();
        effect->additionalAttack = &bolt;
        starts.clear();
        // Hp is not restored between rows, so each row compares with the values just before it.
        const int victimHp = Hp(victim), otherHp = Hp(other);
        std::optional<TargetingResult> found;
        if (c.effectFinds) found = Entities({&victim});
        effect->Execute(From(caster, c.withTarget ? &victim : nullptr, Finds(found)));
        // A full second, enough for the bolt's trigger to strike and be gone before the next row
        // starts.
        RunFrames(64);
        EXPECT_EQ(starts.size(), c.withTarget ? 1u : 0u);
        // Checks both ways: the struck character must lose hp and the other must not. They stand
        // two cells apart, too far for a range of 0.8 to touch both.
        EXPECT_EQ(Hp(victim) < victimHp, c.struck == &victim);
        EXPECT_EQ(Hp(other) < otherHp, c.struck == &other);
        if (c.askedAbout) {
            ASSERT_EQ(own->asked.size(), 1u);
            EXPECT_EQ(own->asked[0].target, &c.askedAbout->transform());
        } else {
            EXPECT_TRUE(own->asked.empty());
        }
    }
}

TEST_F(EffectModulesTest, AttacksThatFireOneAnotherFromTheirStartStopWithAnError) {
    BuildMap(std::vector<std::string>(3, "......"));
    Character& caster = Armed(1, 1, Faction::Player);
    Character& victim = Armed(3, 1, Faction::Enemy);
    AttackData& loop = Bolt(Finds(Entities({&victim})));
    auto again = std::make_shared<CasterAdditionalAttackEffectModule>();
    again->additionalAttack = &loop;
    EffectInfo entry = Entry(again, EffectTriggerType::OnCast, 100);
    // The effect finds nothing, so each further attack falls back on its own targeting, which
    // always returns the victim. Without a limit the chain would never stop.
    entry.targetingData = Finds(std::nullopt);
    loop.onStartEffects.push_back(entry);

    auto* attacks = dynamic_cast<AttackSystem*>(caster.attackSystem());
    ASSERT_NE(attacks, nullptr);
    attacks->GenerateAttack(loop, &caster);
    // No frame has run yet, so the whole chain unfolds inside the GenerateAttack call. The direct
    // call counts as one start and each allowed link adds another, so a limit of 8 gives 9 starts.
    EXPECT_EQ(starts.size(), size_t(AdditionalAttackEffectModule::kMaxChainDepth + 1));
    EXPECT_TRUE(log.ContainsSubstring("'Bolt' stopped: more than 8 attacks fire one another"));
    RunFrames(10);
    // Stopping the chain does not take back the attacks already started: they still hit.
    EXPECT_LT(Hp(victim), character_testing::TestData().MaxHp());
}

TEST_F(EffectModulesTest, AKnockBackMovesOnlyIntoAFreeWalkableCell) {
    // The last string is row y = 0, so its gap at x = 1 is the cell (1, 0) without ground.
    BuildMap({"......", "......", "......", ". ...."});
    Character& caster = Armed(0, 2, Faction::Player);
    Character& target = Armed(2, 2, Faction::Enemy);
    Armed(1, 2, Faction::Enemy);
    // Nobody stands on (2, 3), but a reservation alone must be enough to refuse the knock-back.
    At(2, 3)->Reserve(&caster);
    struct Case {
        const char* what;
        Vec3 to;
        bool moves;
    };
    // The free cell comes last because it really moves the target; the rows before it rely on the
    // target still being at (2, 2).
    const Case cases[] = {
        {"occupied", {1, 2, 0}, false},  {"reserved", {2, 3, 0}, false},
        {"no ground", {1, 0, 0}, false}, {"off the map", {9, 2, 0}, false},
        {"free", {3, 2, 0}, true},
    };
    KnockBackEffectModule knockBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        knockBack.Execute(From(caster, &target, Finds(TargetingResult(std::vector<Vec3>{c.to}))));
        // Gives a move time to finish before the occupied cell is read.
        RunFrames(40);
        EXPECT_EQ(target.thisGrid(), c.moves ? At(3, 2) : At(2, 2));
    }
}

TEST_F(EffectModulesTest, AConditionIsPlacedOnTheCharactersFoundAndNotOnPlaces) {
    BuildMap(std::vector<std::string>(3, "......"));
    Character& caster = Armed(0, 1, Faction::Player);
    Character& first = Armed(2, 1, Faction::Enemy);
    Character& second = Armed(3, 1, Faction::Enemy);
    Character& third = Armed(4, 1, Faction::Enemy);
    auto stun = std::make_shared<ConditionData>();
    stun->name = "Stun";
    stun->behaviorType = EffectBehaviorType::ActiveAbility;
    stun->statusTypeToApply = StatusType::Stun;
    stun->duration = 2;
    TargetApplyConditionEffect effect;
    effect.applyCondition = stun;
    effect.grade = 2;

    // The context names just the first character as target, yet both must be struck: the effect
    // goes by what the targeting finds.
    effect.Execute(From(caster, &first, Finds(Entities({&first, &second}))));
    for (Character* struck : {&first, &second}) {
        ASSERT_TRUE(struck->conditionHandler()->HasStatus(StatusType::Stun));
        const auto& active = struck->conditionHandler()->activeEffects();
        ASSERT_EQ(active.size(), 1u);
        EXPECT_EQ(active[0]->Grade(), 2);
        // The condition belongs to the caster's attribute system, and its grade is the one set on
        // the effect.
        EXPECT_EQ(active[0]->OwnerCharacter(), caster.attributeSystem());
    }
    // Two ways to place nothing: a bare position, even one where a character stands, and a found
    // character without a target object in the context.
    effect.Execute(From(caster, &third, Finds(TargetingResult(std::vector<Vec3>{{4, 1, 0}}))));
    effect.Execute(From(caster, nullptr, Finds(Entities({&third}))));
    EXPECT_FALSE(third.conditionHandler()->HasStatus(StatusType::Stun));
}

}  // namespace
