/*
 * Passes an enemy's death on to the quest manager and then to the achievement manager as one
 * KillEnemy step each. The two calls are independent: a missing quest manager is logged and the
 * achievements are still updated, while a missing achievement manager is skipped silently.
 */
#include "meta/quests/quest_event_bridge.h"

#include "engine/util/log.h"
#include "meta/quests/achievement_manager.h"
#include "meta/quests/quest_manager.h"

namespace QuestSystem {

void QuestEventBridge::SubscribeEvents() {
    engine::Log::Info("[QuestEventBridge] TEST_BUILD: Event subscription disabled.");
}

void QuestEventBridge::OnEnemyDied() {
    engine::Log::Info("[QuestEventBridge] OnEnemyDied 이벤트 수신!");
    if (QuestManager* quests = QuestManager::TryGetInstance()) {
        engine::Log::Info("[QuestEventBridge] QuestManager에 진행도 업데이트 요청");
        quests->UpdateProgress(QuestType::KillEnemy, 1);
    } else {
        engine::Log::Warning("[QuestEventBridge] QuestManager.Instance가 null입니다!");
    }
    if (AchievementManager* achievements = AchievementManager::TryGetInstance())
        achievements->UpdateProgress(QuestType::KillEnemy, 1);
}

}  // namespace QuestSystem
