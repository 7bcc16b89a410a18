#pragma once

#include <filesystem>
#include <memory>

#include "core/data/data_load_report.h"

class CharacterDatabase;
class ConditionDatabase;
class PrefabLibrary;

// The content the combat layer reads: "combat/characters.json" and "combat/conditions.json".
struct CombatDatabases {
    std::shared_ptr<CharacterDatabase> characters;
    std::shared_ptr<ConditionDatabase> conditions;
};

// Reads both files under `contentRoot`, resolving template names in `prefabs` (load the
// template folders first). A file that cannot be read or parsed is reported and leaves its
// database unset; every other problem is reported with its file, record and field.
CombatDatabases LoadCombatDatabases(const std::filesystem::path& contentRoot,
                                    const PrefabLibrary& prefabs, DataLoadReport& report);
