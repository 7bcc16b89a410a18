/*
 * Reads the two combat files independently: a document that cannot be read leaves that one
 * database null, and the other is still read.
 */
#include "combat/combat_content.h"

#include <optional>
#include <string>

#include "combat/conditions/condition_database.h"
#include "combat/stats/character_database.h"
#include "core/data/content_document.h"
#include "engine/util/json_record.h"

CombatDatabases LoadCombatDatabases(const std::filesystem::path& contentRoot,
                                    const PrefabLibrary& prefabs, DataLoadReport& report) {
    CombatDatabases out;
    if (auto document = ReadContentDocument(contentRoot, kCharactersFile, report))
        out.characters = ReadCharacterDatabase(*document, kCharactersFile, report);
    // Conditions also take the prefabs, since their records may name templates; characters are
    // read without them.
    if (auto document = ReadContentDocument(contentRoot, kConditionsFile, report))
        out.conditions = ReadConditionDatabase(*document, kConditionsFile, prefabs, report);
    return out;
}
