/*
 * Follows a bound heart blessing from its confirmation on the board to the heart's return to the
 * pools. The fixture offers the heart's template through the effect database and gives the buff an
 * attack and a follow recipe; confirming the blessing makes the live effect spawn the heart. The
 * tests then move the player in and out of its trigger box and watch the Attack modifiers, or look
 * at the attack data the heart runs on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "blessings/effects/bound_heart_controller.h"
#include "blessings/effects/bound_heart_effect.h"
#include "blessings/effects/input_buffs.h"
#include "combat/execution/follow_owner_module.h"
#include "combat/execution/module_executor.h"
#include "core/data/base_effect_database.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/object_template.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "tests/blessings/bless/bless_fixture.h"

namespace {

using bless_testing::MakeBless;
using bless_testing::Values;

// A bound heart of Power 0.5 and Scale 1 on a player tagged "Player", its object from the
// Bless effect pools as the template builds it: a trigger box, the executor and the
// controller.
class BoundHeartTest : public bless_testing::BlessTest {
  protected:
    // The database entry, the recipe and the buff hold plain pointers or shared handles to members
    // of this fixture, which are initialised before this body runs and live as long as the test.
    // The heart's effect is in the database before the caching starts.
    BoundHeartTest() : BlessTest(true) {
        player->gameObject().SetTag("Player");
        auto effects = std::make_shared<BaseEffectDatabase>();
        auto heart = std::make_shared<Effect>();
        heart->effectID = ActiveBoundHeartEffect::kHeartEffectID;
        heart->effectPrefab = &heartRecipe;
        effects->effects = {heart};
        data.effectDatabases.push_back({EffectCategory::Bless, effects});
        data.DataCachingStart();
        follow->speed = 4;
        recipe.name = "Follow";
        recipe.behaviorData.module = follow;
        bond.name = "Bond";
        buff->kind = "BoundHeartBuff";
        buff->followBehaviorRecipe.recipe = recipe;
        buff->attackData = &bond;
        buff->possibleConditions = {Values(BlessTag::Power, {0.5f}), Values(BlessTag::Scale, {1})};
        // MakeBless gets no conditions because its buff is replaced on the next line by the
        // BoundHeartBuff prepared above, which carries the conditions, the attack and the recipe.
        asset = MakeBless(700, "BoundHeartBuff", {});
        asset->buffEffect = buff;
        Register(asset);
    }

    // The returned effect belongs to the holder, so the pointer must not be used after a rebuild
    // or a clean-up. It is null when the last live effect is of another type, which is why callers
    // assert on it first.
    ActiveBoundHeartEffect* Place() {
        copy = Copy(asset, BlessTag::Power);
        Confirm(copy, 0);
        return dynamic_cast<ActiveBoundHeartEffect*>(holder->activeEffects().back().get());
    }
    // The bonus is recognised by its value and type, not by its source. Comparing with == works
    // since 0.5 is exact in a float.
    bool HasBonus() {
        for (const auto& m : player->attributeSystem()->Modifiers(StatType::Attack))
            if (m->Value == 0.5f && m->Type == ModifierType::Percent) return true;
        return false;
    }
    // Counts the matches instead of stopping at the first, so a bonus applied twice shows up as 2.
    int BonusCount() {
        int n = 0;
        for (const auto& m : player->attributeSystem()->Modifiers(StatType::Attack))
            n += m->Value == 0.5f && m->Type == ModifierType::Percent;
        return n;
    }

    engine::ObjectTemplate heartRecipe{
        "Bless_BoundHeart", [](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.9f, 0.9f});
            root.AddComponent<ModuleExecutor>();
            root.AddComponent<BoundHeartController>();
        }};
    // Created as a member initialiser, so the pools exist before a test places a heart.
    ObjectPoolManager& pools = runtime.CreateGameObject("Pools").AddComponent<ObjectPoolManager>();
    std::shared_ptr<FollowOwnerModule> follow = std::make_shared<FollowOwnerModule>();
    AttackRecipe recipe;
    AttackData bond;
    std::shared_ptr<BoundHeartBuff> buff = std::make_shared<BoundHeartBuff>();
    std::shared_ptr<Bless> asset;
    std::shared_ptr<BlessInstance> copy;
};

TEST_F(BoundHeartTest, TheBonusIsOnOnceWhileThePlayerOverlapsAndGoneAfterTheCleanUp) {
    ActiveBoundHeartEffect* effect = Place();
    ASSERT_NE(effect, nullptr);
    engine::GameObject* heart = effect->spawnedHeart();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->transform().localScale(), (engine::Vec3{1, 1, 1}));
    RunFrames(2);
    EXPECT_EQ(BonusCount(), 1) << "standing in the heart";
    RunFrames(5);
    EXPECT_EQ(BonusCount(), 1) << "staying in adds nothing";
    EXPECT_TRUE(log.Contains("속박된 심장: 플레이어와 겹침! 공격력 버프를 적용합니다."));

    // The player steps far away in one go; the heart trails behind.
    player->transform().SetPosition({30, 30, 0});
    // One frame is too short for the heart to close the distance, so the overlap ends; the three
    // seconds that follow are enough for it to catch up.
    RunFrames(1);
    EXPECT_EQ(BonusCount(), 0);
    EXPECT_TRUE(log.Contains("속박된 심장: 플레이어와 떨어짐! 공격력 버프를 제거합니다."));
    RunUntil(Now() + 3);
    EXPECT_EQ(BonusCount(), 1) << "caught up: on again, once";

    // The controller is fetched before the clean-up because the effect is gone afterwards, while
    // the heart object is merely deactivated and can still be inspected.
    auto* bonus = heart->GetComponent<BoundHeartController>();
    holder->ClearAllArtifacts(false);
    EXPECT_FALSE(HasBonus()) << "the clean-up takes it off";
    EXPECT_FALSE(bonus->isBuffActive()) << "the pooled heart starts inactive";
    EXPECT_FALSE(heart->activeSelf()) << "back in the pools";
}

TEST_F(BoundHeartTest, AnotherPlayerTaggedObjectChangesNothing) {
    ActiveBoundHeartEffect* effect = Place();
    ASSERT_NE(effect, nullptr);
    // Moved before a frame has run, so the real player's overlap can't switch the bonus on and
    // blur the result.
    player->transform().SetPosition({30, 30, 0});
    auto& bonus = *effect->spawnedHeart()->GetComponent<BoundHeartController>();
    engine::GameObject& stranger = runtime.CreateGameObject("Stranger");
    stranger.SetTag("Player");
    auto& box = stranger.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.9f, 0.9f});
    // Calls the trigger handler directly. The stranger carries the same tag as the player, so the
    // tag alone must not be enough to grant the bonus.
    bonus.OnTriggerEnter2D(box);
    EXPECT_FALSE(bonus.isBuffActive());
    EXPECT_FALSE(HasBonus());
}

TEST_F(BoundHeartTest, TheHeartRunsOnItsOwnCopyOfTheAttack) {
    ActiveBoundHeartEffect* first = Place();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->heartAttackData().behaviorModule, follow);
    EXPECT_EQ(first->heartAttackData().name, "Bond");
    // The rebuild replaces the live effect, so the first pointer is dropped and the new effect is
    // looked up. Its attack copy must again carry the follow module.
    holder->ReapplyAllBuffs();
    auto* second = dynamic_cast<ActiveBoundHeartEffect*>(holder->activeEffects().back().get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->heartAttackData().behaviorModule, follow);
    EXPECT_EQ(bond.behaviorModule, nullptr) << "the shared attack asset is unchanged";
    auto* executor = second->spawnedHeart()->GetComponent<ModuleExecutor>();
    // Compares addresses: the executor reads the copy inside the effect, so that copy has to stay
    // in place while the heart runs.
    EXPECT_EQ(executor->Context.Attack, &second->heartAttackData());
}

}  // namespace
