/*
 * Follows quests from unlocking through completion to the claim of their reward, and checks item
 * rewards and resetting. The fixture extends the karma fixture, so a claimed reward lands either
 * in the recording item manager or in the karma of the run save. Completion and claim are separate
 * steps: completing moves the chain on, and only ClaimReward pays out. The catalog must be indexed
 * before the save data is loaded and quests are unlocked.
 */
#include "meta/quests/quest_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "meta/quests/quest_reward_helper.h"
#include "tests/meta/karma_test_support.h"

namespace {

using namespace QuestSystem;

std::shared_ptr<QuestData> Quest(std::string id, int order, std::string next,
                                 QuestRewardData reward) {
    auto quest = std::make_shared<QuestData>();
    quest->questId = std::move(id);
    quest->order = order;
    quest->nextQuestId = std::move(next);
    quest->reward = std::move(reward);
    return quest;
}

class QuestManagerTest : public karma_test::KarmaManagerTest {
  protected:
    QuestManagerTest() {
        // Quest a leads to b, while c stands outside that chain. Each has a different reward type,
        // so the effect of a claim shows which quest paid.
        questCatalog->quests = {Quest("a", 1, "b", {RewardType::Key, 2, ""}),
                                Quest("b", 2, "", {RewardType::Karma, 14, ""}),
                                Quest("c", 3, "", {RewardType::Gold, 1, ""})};
        quests.questCatalog = questCatalog;
        quests.SetInitializedForTests(true);
        quests.IndexQuests();
        quests.LoadSaveData();
        quests.OnQuestCompleted.Add([this](const std::string& id) { done.push_back(id); });
    }

    std::shared_ptr<QuestCatalog> questCatalog = std::make_shared<QuestCatalog>();
    QuestManager& quests = runtime.CreateGameObject("Quests").AddComponent<QuestManager>();
    std::vector<std::string> done;
};

TEST_F(QuestManagerTest, CompletingAQuestUnlocksTheNextAndItsRewardWaitsForTheClaim) {
    quests.UnlockQuest("c");
    quests.UnlockQuest("a");
    // Quest c was unlocked first, but a has order 1 against 3.
    EXPECT_EQ(quests.GetCurrentQuest()->questId, "a") << "the lowest order first";
    quests.HandleQuestCompleted("a");
    EXPECT_EQ(done, (std::vector<std::string>{"a"}));
    EXPECT_EQ(quests.SaveData().currentQuestId, "b");
    std::vector<std::string> available;
    for (const QuestData* quest : quests.GetAvailableQuests())
        available.push_back(quest->questId);
    // Quest b was never unlocked by the test; completing a did that. The completed a is no longer
    // available.
    EXPECT_EQ(available, (std::vector<std::string>{"b", "c"}));

    EXPECT_FALSE(quests.ClaimReward("b")) << "not completed";
    EXPECT_TRUE(quests.ClaimReward("a"));
    // A reward is paid once. The second claim returns false, and the single note below shows that
    // it added no keys.
    EXPECT_FALSE(quests.ClaimReward("a"));
    EXPECT_EQ(items.added, (std::vector<std::string>{"keys 2"}));

    quests.HandleQuestCompleted("b");
    EXPECT_EQ(quests.SaveData().currentQuestId, "") << "the chain ended";
    ASSERT_TRUE(quests.ClaimReward("b"));
    EXPECT_EQ(run().karmaPoints, 14) << "a karma reward adds points";
    // The grades cost 5, 1, 1 and 8 points: 14 pays for three, and the 7 left over are short of
    // the fourth.
    EXPECT_EQ(run().karmaGrade, 3);
    // Quest c is still open, yet a is returned: with no current id, the lowest order wins even
    // over uncompleted quests.
    EXPECT_EQ(quests.GetCurrentQuest()->questId, "a") << "completed ones count again";
}

TEST_F(QuestManagerTest, ItemRewardsTakeOnlyADefinedItemId) {
    struct Case {
        const char* param;
        std::vector<std::string> added;
        bool warned;
    };
    // A parameter may be an item's name, matched with its case, or its number, but the number must
    // belong to a defined item. Hence 3001 is granted while 9999 only warns.
    const Case cases[] = {
        {"HealthPotion", {"item 2001 x2"}, false},
        {"3001", {"item 3001 x2"}, false},
        {"healthpotion", {}, true},
        {"9999", {}, true},
        {"", {}, false},
    };
    // FakeItems does not note AddItem calls, so this subclass adds them to the same list.
    struct ItemNotes : karma_test::FakeItems {
        void AddItem(int id, int amount) override {
            added.push_back("item " + std::to_string(id) + " x" + std::to_string(amount));
        }
    };
    // Created after the fixture's own item manager, it replaces that one as the receiver of
    // rewards.
    auto& noted = runtime.CreateGameObject("Notes").AddComponent<ItemNotes>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // Both records are emptied for each case, so that an item or warning from an earlier one
        // cannot decide the result.
        noted.added.clear();
        log.Clear();
        QuestRewardData reward{RewardType::Item, 2, c.param};
        QuestRewardHelper::GrantReward(&reward);
        EXPECT_EQ(noted.added, c.added);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning,
                               std::string("[QuestRewardHelper] 알 수 없는 아이템 ID: ") + c.param),
                  c.warned);
    }
}

TEST_F(QuestManagerTest, ResettingAQuestForgetsItEverywhere) {
    quests.UnlockQuest("a");
    quests.HandleQuestCompleted("a");
    quests.ClaimReward("a");
    // Completing a made b the current quest. Setting it back shows that the reset also clears the
    // current id when it names the reset quest.
    quests.SaveData().currentQuestId = "a";
    quests.ResetQuest("a");
    EXPECT_FALSE(quests.IsCompleted("a"));
    EXPECT_FALSE(quests.IsClaimed("a"));
    EXPECT_FALSE(quests.IsUnlocked("a"));
    EXPECT_EQ(quests.SaveData().currentQuestId, "");
    EXPECT_TRUE(log.Contains("[QuestManager] 퀘스트 'a' 진행도 초기화 완료"));
}

}  // namespace
