#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/data_load_report.h"
#include "engine/util/json_record.h"

class PrefabLibrary;
class TileThemeDatabase;

inline constexpr const char* kTileThemesFile = "world/themes.json";

// Reads the dungeon's visual themes from kTileThemesFile under `contentRoot`:
//
//   { "chapterThemes": [ { "themeName": "Prison", "chapters": ["Prison"],
//         "prefabSets": [ { "name": "Floor", "prefabs": ["Prison_Floor_A"] }, ... ] } ],
//     "roomThemes": [ { "themeName": "PrisonShop", "roomType": "Shop", "prefabSets": [...] } ] }
//
// prefabSets is indexed by ThemedObjectType (a null entry is an empty slot); a set's "name"
// is only a label, warned about when it is not its slot's type name. Template names are
// resolved in `prefabs`, so the template folders load first. Every problem is reported
// with the file and the JSON path and never stops the load; the database is null only
// when the file cannot be read or is not an object. Not initialized: the registry does
// that at boot.
std::shared_ptr<TileThemeDatabase> LoadTileThemeDatabase(const std::filesystem::path& contentRoot,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report);
// The same for a parsed document; `source` names it in the report lines.
std::shared_ptr<TileThemeDatabase> ReadTileThemeDatabase(const engine::Json& document,
                                                         const std::string& source,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report);
