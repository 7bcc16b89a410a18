/*
 * Checks the quest and achievement popup against real managers filled with a small catalog made in
 * code. The fixture loads the save, indexes both catalogs and reads the saved progress; Build then
 * assembles the canvas and the popup tree, and the tests change progress through the managers and
 * read back the rows that the controller shows. They cover row order, tier display and claiming,
 * tab switching, single event subscription, the pause share and managers that are not initialised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "meta/quests/achievement_manager.h"
#include "meta/quests/quest_manager.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/quests/quest_popup_ui.h"
#include "presentation/quests/quest_rows.h"
#include "presentation/quests/quest_ui_controller.h"
#include "tests/core/save/save_test_support.h"

namespace {

using namespace QuestSystem;

// The popup over managers reached through their test-only entry point: a chain a -> b and c,
// and four achievements, one of them tiered 10 and 50.
class QuestPopupTest : public save_test::SaveManagerTest {
  protected:
    // The order matters: the save is initialised first because both managers read from it, and
    // each catalog is assigned and indexed before LoadSaveData matches saved progress to it.
    QuestPopupTest() {
        save.InitializeFromLocal();
        auto questCatalog = std::make_shared<QuestCatalog>();
        for (auto [id, order, next, target] :
             {std::tuple{"a", 1, "b", 5}, std::tuple{"b", 2, "", 1}, std::tuple{"c", 3, "", 1}}) {
            auto quest = std::make_shared<QuestData>();
            quest->questId = id;
            quest->order = order;
            // An empty next id ends the chain, so b and c have no successor while a leads to b.
            quest->nextQuestId = next;
            quest->targetValue = target;
            questCatalog->quests.push_back(quest);
        }
        quests.questCatalog = questCatalog;
        quests.SetInitializedForTests(true);
        quests.IndexQuests();
        quests.LoadSaveData();

        auto catalog = std::make_shared<AchievementCatalog>();
        auto add = [&](std::string id, QuestType type, std::vector<int> targets) {
            auto achievement = std::make_shared<AchievementData>();
            achievement->achievementId = std::move(id);
            achievement->type = type;
            for (size_t i = 0; i < targets.size(); ++i) {
                auto tier = std::make_shared<AchievementTier>();
                // Tier orders count from 1 and the reward grows with them: "going" gets tier 1
                // with target 10 and reward 10, then tier 2 with target 50 and reward 20.
                tier->tierOrder = static_cast<int>(i) + 1;
                tier->targetValue = targets[i];
                tier->reward.amount = 10 * (static_cast<int>(i) + 1);
                achievement->tiers.push_back(tier);
            }
            catalog->achievements.push_back(achievement);
        };
        // The catalog order is the reverse of the order the row test expects, so a list that
        // merely followed the catalog would fail it.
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

    engine::GameObject& Rect(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = runtime.CreateGameObject(name, parent);
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }
    QuestUIController& Build() {
        engine::GameObject& canvas = Rect("PopupCanvas", nullptr);
        canvas.AddComponent<UIManager>();
        engine::GameObject& root = Rect("QuestPopup", &canvas);
        // The root stays inactive while its children and components are added, so the popup first
        // becomes active with the whole tree in place. The object names matter, because no paths
        // are assigned here.
        root.SetActive(false);
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& panel = Rect("Panel", &root);
        for (const char* tab : {"QuestTab", "AchievementTab"}) {
            engine::GameObject& button = Rect(tab, &panel);
            button.AddComponent<engine::ui::Image>();
            button.AddComponent<engine::ui::Button>();
        }
        // The row holders start empty; the controller fills them when the popup opens.
        Rect("Rows", &Rect("Quests", &panel));
        Rect("Rows", &Rect("Achievements", &panel));
        root.AddComponent<QuestPopupUI>();
        auto& controller = root.AddComponent<QuestUIController>();
        root.SetActive(true);
        return controller;
    }
    // Returns the ids in display order, which lets a test compare the whole order in one check.
    std::vector<std::string> QuestRows(const QuestUIController& c) const {
        std::vector<std::string> ids;
        for (const auto& row : c.questSlots())
            ids.push_back(row->data()->questId);
        return ids;
    }
    std::vector<std::string> AchievementRows(const QuestUIController& c) const {
        std::vector<std::string> ids;
        for (const auto& row : c.achievementSlots())
            ids.push_back(row->data()->achievementId);
        return ids;
    }

    // These three are created before the constructor body runs, which already uses both quest
    // managers. Keep them as members with initialisers.
    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    QuestManager& quests = runtime.CreateGameObject("Quests").AddComponent<QuestManager>();
    AchievementManager& achievements =
        runtime.CreateGameObject("Achievements").AddComponent<AchievementManager>();
};

TEST_F(QuestPopupTest, RowsComeInTheirOrderAndACompletedCurrentQuestStandsFirst) {
    QuestUIController& popup = Build();
    // Quest a is never unlocked, so it gets no row. By order b (2) would stand before c (3), but c
    // is both completed and current and moves to the front.
    quests.UnlockQuest("c");
    quests.UnlockQuest("b");
    quests.HandleQuestCompleted("c");
    quests.SaveData().currentQuestId = "c";
    achievements.SetTotalProgress(QuestType::ClearRoom, 1);
    achievements.SetTotalProgress(QuestType::KillEnemy, 4);
    achievements.CheckAllAchievements();
    // Raised after CheckAllAchievements, so the test itself runs no check on this value. "ready"
    // is at 3 of 3 in its first tier and leads; "going" follows with 4 of 10, then "fresh" with no
    // progress, and "done", whose single tier is reached, comes last.
    achievements.SetTotalProgress(QuestType::CriticalHit, 3);
    popup.Open();
    EXPECT_EQ(QuestRows(popup), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(AchievementRows(popup),
              (std::vector<std::string>{"ready", "going", "fresh", "done"}));
    EXPECT_TRUE(popup.questSlots()[0]->claimButton->gameObject().activeSelf())
        << "completed and not claimed";
    EXPECT_TRUE(popup.questSlots()[0]->completedBadge->activeSelf());
    EXPECT_FALSE(popup.questSlots()[1]->claimButton->gameObject().activeSelf());
}

TEST_F(QuestPopupTest, ATieredRowShowsItsReadyTierUntilClaimedThenTheNext) {
    QuestUIController& popup = Build();
    // 12 lies between the two targets: it completes the tier of 10 and leaves the tier of 50 open.
    achievements.SetTotalProgress(QuestType::KillEnemy, 12);
    achievements.CheckAchievements(QuestType::KillEnemy);
    popup.Open();
    popup.SwitchTab(false);
    RunFrames(30);  // the claim button takes presses once the popup has opened
    // Looks the row up afresh at each use, because a claim may rebuild the list and leave an older
    // reference dangling. A missing row throws and so fails the test instead of returning an
    // invalid reference.
    auto find = [&]() -> AchievementSlotUI& {
        for (const auto& row : popup.achievementSlots())
            if (row->data()->achievementId == "going") return *row;
        throw std::runtime_error("no row");
    };
    EXPECT_EQ(find().progressText->text(), "12/10");
    // 12 / 10 would be 1.2; the bar stops at full while the text keeps the real count.
    EXPECT_FLOAT_EQ(find().progressBar->value(), 1.0f);
    EXPECT_TRUE(find().tierCompletedCheckmark->activeSelf());
    ASSERT_TRUE(find().claimButton->gameObject().activeSelf());
    find().claimButton->Click();
    // Read with no frame in between, so the claim refreshes the row at once. The progress of 12 is
    // kept and now measured against 50.
    EXPECT_EQ(find().progressText->text(), "12/50");
    EXPECT_FALSE(find().claimButton->gameObject().activeSelf());
}

TEST_F(QuestPopupTest, TheTabsSwapAndTheListenersAreAddedOnceHoweverOftenItOpens) {
    QuestUIController& popup = Build();
    QuestPopupUI& view = *popup.popup;
    popup.Open();
    RunFrames(30);
    view.achievementTabButton->Click();
    EXPECT_FALSE(popup.isQuestTab());
    // The button of the tab on show is switched off and the other one stays usable.
    EXPECT_FALSE(view.achievementTabButton->interactable);
    EXPECT_TRUE(view.questTabButton->interactable);
    EXPECT_FALSE(view.questTabContent->activeSelf());
    EXPECT_TRUE(view.achievementTabContent->activeSelf());
    popup.Close();
    RunFrames(30);
    popup.Open();
    RunFrames(30);
    EXPECT_FALSE(popup.isQuestTab()) << "the tab is remembered";

    // Drops the messages of the two openings, which rebuild the lists as well, so that the count
    // below covers the single event.
    log.Clear();
    achievements.OnAchievementCompleted.Invoke("going_1");
    size_t rebuilds = 0;
    // Counts messages that begin with this text, as rfind with position 0 matches only at the
    // start. A second listener would rebuild the list twice and give 2.
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.message.rfind("[QuestUIController] RefreshAchievements: allAchievements=", 0) ==
            0)
            ++rebuilds;
    EXPECT_EQ(rebuilds, 1u) << "one listener, after two openings";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[QuestUIController] 도전과제 완료 이벤트 수신: going 1단계"));
    // The id is split into name and tier only when a number follows the underscore: "going_1" is
    // reported as going, tier 1, while "going_x" is reported whole.
    achievements.OnAchievementCompleted.Invoke("going_x");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[QuestUIController] 도전과제 완료 이벤트 수신: going_x"));
}

// However the popup leaves the stack, its share of the pause goes with it.
TEST_F(QuestPopupTest, ThePopupHoldsThePauseUntilItLeavesTheStack) {
    QuestUIController& popup = Build();
    // Both passes use the same popup, so the second also shows that it can take the pause again
    // after a close-all.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "close-all" : "close");
        popup.Open();
        // True before any frame has run. The controller holds this share under its own address,
        // which is the one asked about below.
        EXPECT_TRUE(game.onPopupOpen);
        RunFrames(30);
        if (way == 0)
            UIManager::TryGetInstance()->CloseAllPopups();
        else
            popup.Close();
        RunFrames(30);
        EXPECT_FALSE(game.HoldsPopupPause(&popup));
        EXPECT_FALSE(game.onPopupOpen);
    }
}

TEST_F(QuestPopupTest, UninitialisedManagersOnlyWarnAndLeaveTheListsEmpty) {
    QuestUIController& popup = Build();
    // The managers still exist and keep their catalogs; only the flag is cleared. Both warnings
    // are expected, so the failed quest refresh must not stop the achievement refresh.
    quests.SetInitializedForTests(false);
    achievements.SetInitializedForTests(false);
    popup.Open();
    EXPECT_TRUE(popup.questSlots().empty());
    EXPECT_TRUE(popup.achievementSlots().empty());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[QuestUIController] RefreshQuests: QuestManager가 초기화되지 않았습니다."));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "[QuestUIController] RefreshAchievements: AchievementManager가 초기화되지 않았습니다."));
}

}  // namespace
