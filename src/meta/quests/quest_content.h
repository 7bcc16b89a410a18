#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/data_load_report.h"
#include "engine/util/json_record.h"
#include "meta/quests/quest_catalog.h"

namespace QuestSystem {

// The quest chain and the achievements, in one file ("meta/quests.json").
struct QuestContent {
    std::shared_ptr<QuestCatalog> questCatalog;
    std::shared_ptr<AchievementCatalog> achievementCatalog;
};

inline constexpr const char* kQuestContentFile = "meta/quests.json";

// Every problem is one report line naming the file, the record and the field: a missing or
// repeated id, a next quest that is not in the file, an unknown kind, an Item reward whose
// param names no ItemIDType, tiers out of ascending order. A bad record is left out.
QuestContent ReadQuestContent(const engine::Json& document, const std::string& source,
                              DataLoadReport& report);
QuestContent LoadQuestContent(const std::filesystem::path& contentRoot, const std::string& source,
                              DataLoadReport& report);

}  // namespace QuestSystem
