#include "combat/combat_content.h"

#include <optional>
#include <string>

#include "combat/conditions/condition_database.h"
#include "combat/stats/character_database.h"
#include "engine/util/json_record.h"
#include "engine/util/read_file.h"

namespace {

std::optional<engine::Json> ReadDocument(const std::filesystem::path& contentRoot,
                                         const std::string& source, DataLoadReport& report) {
    auto text = engine::ReadFile(contentRoot / source);
    if (!text) {
        report.Error(
            source + ": " +
            (text.error().IsNotFound() ? std::string("file not found") : text.error().message));
        return std::nullopt;
    }
    auto json = engine::ParseJson(text.value());
    if (!json) {
        report.Error(source + ": " + json.error().message);
        return std::nullopt;
    }
    return std::move(json).value();
}

}  // namespace

CombatDatabases LoadCombatDatabases(const std::filesystem::path& contentRoot,
                                    const PrefabLibrary& prefabs, DataLoadReport& report) {
    CombatDatabases out;
    if (auto document = ReadDocument(contentRoot, kCharactersFile, report))
        out.characters = ReadCharacterDatabase(*document, kCharactersFile, report);
    if (auto document = ReadDocument(contentRoot, kConditionsFile, report))
        out.conditions = ReadConditionDatabase(*document, kConditionsFile, prefabs, report);
    return out;
}
