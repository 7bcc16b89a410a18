/*
 * Checks the order in which quests and achievements are listed for display. The fixture builds
 * both catalogs in memory, then indexes them and loads the save data, so that the managers work
 * without asset files. The tests bring entries into different states through the managers and
 * compare the ids of the returned rows.
 */
#include "meta/quests/quest_list_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/quests/achievement_manager.h"
#include "meta/quests/quest_manager.h"
#include "tests/meta/karma_test_support.h"

namespace {

using namespace QuestSystem;

class QuestListOrderTest : public save_test::SaveManagerTest {
  protected:
    QuestListOrderTest() {
        // The base fixture only provides the save manager, so the save is opened here, before the
        // quest and achievement managers load from it.
        save.InitializeFromLocal();
        auto questCatalog = std::make_shared<QuestCatalog>();
        // The explicit tuples decay the string literals to const char*, which gives all three
        // elements one type, as the list requires.
        for (auto [id, order, next] :
             {std::tuple{"a", 1, "b"}, std::tuple{"b", 2, ""}, std::tuple{"c", 3, ""}}) {
            auto quest = std::make_shared<QuestData>();
            quest->questId = id;
            quest->order = order;
            quest->nextQuestId = next;
            questCatalog->quests.push_back(quest);
        }
        quests.questCatalog = questCatalog;
        // Marks the manager as initialized by hand; the catalog set above is then indexed before
        // the saved progress is loaded.
        quests.SetInitializedForTests(true);
        quests.IndexQuests();
        quests.LoadSaveData();

        auto catalog = std::make_shared<AchievementCatalog>();
        // Makes one achievement with a tier for each target. Tier orders start at 1, so targets
        // {10, 50} become tier 1 at 10 and tier 2 at 50.
        auto add = [&](std::string id, QuestType type, std::vector<int> targets) {
            auto achievement = std::make_shared<AchievementData>();
            achievement->achievementId = std::move(id);
            achievement->type = type;
            for (size_t i = 0; i < targets.size(); ++i) {
                auto tier = std::make_shared<AchievementTier>();
                tier->tierOrder = static_cast<int>(i) + 1;
                tier->targetValue = targets[i];
                achievement->tiers.push_back(tier);
            }
            catalog->achievements.push_back(achievement);
        };
        add("done", QuestType::ClearRoom, {1});
        add("fresh", QuestType::UseSkill, {5});
        add("going", QuestType::KillEnemy, {10, 50});
        add("ready", QuestType::CriticalHit, {3, 9});
        achievements.achievementCatalog = catalog;
        achievements.SetInitializedForTests(true);
        achievements.IndexAchievements();
        achievements.BuildTypeCache();
        achievements.LoadSaveData();
    }

    QuestManager& quests = runtime.CreateGameObject("Quests").AddComponent<QuestManager>();
    AchievementManager& achievements =
        runtime.CreateGameObject("Achievements").AddComponent<AchievementManager>();
};

std::vector<std::string> QuestIds(const std::vector<const QuestData*>& rows) {
    std::vector<std::string> ids;
    for (const QuestData* quest : rows)
        ids.push_back(quest->questId);
    return ids;
}

TEST_F(QuestListOrderTest, ACompletedCurrentQuestStandsFirst) {
    // Unlocked in reverse, so the expected b, c comes from the quests' order values and not from
    // the time of unlocking. Quest a stays locked and gets no row.
    quests.UnlockQuest("c");
    quests.UnlockQuest("b");
    // Being current is not enough to move a quest up: c is not completed yet and stays behind b.
    quests.SaveData().currentQuestId = "c";
    EXPECT_EQ(QuestIds(QuestRowsInOrder(quests)), (std::vector<std::string>{"b", "c"}));
    quests.HandleQuestCompleted("c");
    // Completing a quest changes the current id, so c is made current again to get a quest that is
    // both current and completed.
    quests.SaveData().currentQuestId = "c";
    EXPECT_EQ(QuestIds(QuestRowsInOrder(quests)), (std::vector<std::string>{"c", "b"}));
}

TEST_F(QuestListOrderTest, AchievementRowsGoReadyInProgressNotBegunCompleted) {
    achievements.SetTotalProgress(QuestType::ClearRoom, 1);
    achievements.SetTotalProgress(QuestType::KillEnemy, 4);
    achievements.CheckAllAchievements();
    // Set after the check on purpose of state: the first target of 3 is reached but not yet
    // processed, which is the ready row. The single target of ClearRoom was reached before the
    // check and counts as completed.
    achievements.SetTotalProgress(QuestType::CriticalHit, 3);
    std::vector<std::string> ids;
    for (const AchievementData* achievement : AchievementRowsInOrder(achievements))
        ids.push_back(achievement->achievementId);
    // The catalog lists these in exactly the opposite order, so rows in catalog order would fail.
    // Going has 4 of 10, fresh 0 of 5.
    EXPECT_EQ(ids, (std::vector<std::string>{"ready", "going", "fresh", "done"}));
}

}  // namespace
