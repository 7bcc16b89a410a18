/*
 * Ties the names that scene and template data use to the karma and quest component classes, so the
 * factory can create them by name.
 */
#include "meta/meta_components.h"

#include "meta/karma/karma_manager.h"
#include "meta/quests/achievement_manager.h"
#include "meta/quests/quest_event_bridge.h"
#include "meta/quests/quest_manager.h"

void RegisterMetaComponents(engine::ComponentFactory& factory) {
    factory.Register<KarmaManager>("KarmaManager");
    factory.Register<QuestSystem::QuestManager>("QuestManager");
    factory.Register<QuestSystem::AchievementManager>("AchievementManager");
    factory.Register<QuestSystem::QuestEventBridge>("QuestEventBridge");
}
