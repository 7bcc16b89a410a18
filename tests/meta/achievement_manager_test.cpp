/*
 * Drives the achievement manager with a small hand-made catalog and checks completion, claiming
 * and resetting of tiers. A test sets the running total of a quest type and then asks for a check;
 * the check completes the tiers whose targets are reached and raises an event with a key such as
 * "kill_1". Rewards are paid only by a later claim, into a fake item store that records them as
 * text. Totals, completions and claims are separate, so setting a total completes nothing until a
 * check runs.
 */
#include "meta/quests/achievement_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/meta/karma_test_support.h"

namespace {

using namespace QuestSystem;

// Tiers are numbered from 1 in the order of the targets, and each pays ten gold times its number:
// targets 6, 15 and 45 pay 10, 20 and 30.
std::shared_ptr<AchievementData> Achievement(std::string id, QuestType type,
                                             std::vector<int> targets) {
    auto achievement = std::make_shared<AchievementData>();
    achievement->achievementId = std::move(id);
    achievement->type = type;
    for (size_t i = 0; i < targets.size(); ++i) {
        auto tier = std::make_shared<AchievementTier>();
        tier->tierOrder = static_cast<int>(i) + 1;
        tier->targetValue = targets[i];
        tier->reward = {RewardType::Gold, 10 * tier->tierOrder, ""};
        achievement->tiers.push_back(tier);
    }
    return achievement;
}

// The manager reached as tests reach it: indexed, cached and loaded by hand.
class AchievementManagerTest : public save_test::SaveManagerTest {
  protected:
    AchievementManagerTest() {
        save.InitializeFromLocal();
        // The ids overlap on purpose: "kill" begins both other ids, and "kill_10" begins with
        // "kill_1", the key of the first tier of "kill". Matching keys by prefix would mix them
        // up.
        catalog->achievements = {Achievement("kill", QuestType::KillEnemy, {6, 15, 45}),
                                 Achievement("kill_boss", QuestType::ClearChapter, {1, 2}),
                                 Achievement("kill_10", QuestType::CriticalHit, {1})};
        achievements.achievementCatalog = catalog;
        // Initialize is switched off in the test build and leaves the manager uninitialized, so
        // its steps are done by hand: the catalog first, then the flag, the index, the type cache
        // and the saved data.
        achievements.SetInitializedForTests(true);
        achievements.IndexAchievements();
        achievements.BuildTypeCache();
        achievements.LoadSaveData();
        achievements.OnAchievementCompleted.Add(
            [this](const std::string& key) { completed.push_back(key); });
    }

    std::shared_ptr<AchievementCatalog> catalog = std::make_shared<AchievementCatalog>();
    AchievementManager& achievements =
        runtime.CreateGameObject("Achievements").AddComponent<AchievementManager>();
    // Receives the claimed rewards; added lists them in claim order, for example "gold 20".
    karma_test::FakeItems& items =
        runtime.CreateGameObject("Items").AddComponent<karma_test::FakeItems>();
    std::vector<std::string> completed;
};

TEST_F(AchievementManagerTest, OneCheckCompletesEveryTierTheTotalReachesInOrder) {
    // 21 reaches the targets 6 and 15 but not 45, so a single check completes two tiers.
    achievements.SetTotalProgress(QuestType::KillEnemy, 21);
    achievements.CheckAchievements(QuestType::KillEnemy);
    EXPECT_EQ(completed, (std::vector<std::string>{"kill_1", "kill_2"}));
    EXPECT_EQ(achievements.GetCompletedTier("kill"), 2);
    EXPECT_EQ(achievements.GetProgress("kill"), 21) << "capped by the third tier's 45";
    // Progress of a single tier stops at its own target: 21 counts as 6 for the first tier.
    EXPECT_EQ(achievements.GetTierProgress("kill", 1), 6);
    EXPECT_FALSE(achievements.IsCompleted("kill"));
    EXPECT_TRUE(log.Contains(
        "[AchievementManager] ✅ 도전과제 'kill' 2단계 완료! (목표: 15) - 보상 수령 대기 중"));
    EXPECT_TRUE(items.added.empty()) << "rewards wait for a claim";

    achievements.SetTotalProgress(QuestType::KillEnemy, 99);
    achievements.CheckAllAchievements();
    EXPECT_TRUE(achievements.IsCompleted("kill"));
    EXPECT_EQ(achievements.GetProgress("kill"), 45) << "the last target once all are done";
}

TEST_F(AchievementManagerTest, TiersAreClaimedOnceEachInAnyOrder) {
    achievements.SetTotalProgress(QuestType::KillEnemy, 20);
    achievements.CheckAchievements(QuestType::KillEnemy);
    EXPECT_TRUE(achievements.ClaimReward("kill", 2));
    EXPECT_FALSE(achievements.ClaimReward("kill", 2));
    EXPECT_TRUE(achievements.ClaimReward("kill", 1));
    EXPECT_FALSE(achievements.ClaimReward("kill", 3)) << "not completed";
    EXPECT_FALSE(achievements.ClaimReward("nothing", 1));
    EXPECT_EQ(items.added, (std::vector<std::string>{"gold 20", "gold 10"}));

    achievements.SetTotalProgress(QuestType::CriticalHit, 1);
    achievements.CheckAchievements(QuestType::CriticalHit);
    // Tier 0 stands for the achievement as a whole.
    EXPECT_TRUE(achievements.ClaimReward("kill_10", 0)) << "the whole one: the first tier's";
    EXPECT_EQ(items.added.back(), "gold 10");
}

TEST_F(AchievementManagerTest, ResettingOneAchievementDropsOnlyItsOwnTierClaims) {
    // These totals reach every target in the catalog, so each achievement has a completed first
    // tier to claim.
    achievements.SetTotalProgress(QuestType::KillEnemy, 50);
    achievements.SetTotalProgress(QuestType::ClearChapter, 5);
    achievements.SetTotalProgress(QuestType::CriticalHit, 5);
    achievements.CheckAllAchievements();
    for (const char* id : {"kill", "kill_boss", "kill_10"})
        ASSERT_TRUE(achievements.ClaimReward(id, 1)) << id;
    // The reset has to match the exact id and tier; dropping whatever starts with "kill_" would
    // also wipe the claims of the other two.
    achievements.ResetAchievement("kill");
    EXPECT_FALSE(achievements.IsClaimed("kill", 1));
    EXPECT_EQ(achievements.GetCompletedTier("kill"), 0);
    EXPECT_TRUE(achievements.IsClaimed("kill_boss", 1));
    EXPECT_TRUE(achievements.IsClaimed("kill_10", 1));
    EXPECT_EQ(achievements.GetCompletedTier("kill_boss"), 2);
    EXPECT_TRUE(log.Contains("[AchievementManager] 도전과제 'kill' 초기화 완료"));
}

TEST_F(AchievementManagerTest, TheSwitchedOffEntryPointsOnlyLog) {
    // The fixture had set the initialized flag; this call clears it again.
    achievements.Initialize(nullptr);
    EXPECT_FALSE(achievements.IsInitialized());
    achievements.UpdateProgress(QuestType::KillEnemy, 5);
    EXPECT_EQ(achievements.GetTotalProgress(QuestType::KillEnemy), 0);
    EXPECT_TRUE(log.Contains("[AchievementManager] TEST_BUILD: AchievementManager disabled."));
    EXPECT_TRUE(log.Contains("[AchievementManager] TEST_BUILD: UpdateProgress disabled."));
}

}  // namespace
