#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/data_load_report.h"
#include "core/data/grid_feature_database.h"
#include "engine/util/json_record.h"

class PrefabLibrary;

inline constexpr const char* kFeatureDatabasesFile = "world/features.json";

// Reads the feature databases, one per GridFeatureType, from kFeatureDatabasesFile under
// `contentRoot`:
//
//   { "databases": [ { "type": "Pot", "features": [
//         { "featurePrefab": "Prison_Pot", "spawnableChapters": ["Prison"] } ] } ] }
//
// Template names are resolved in `prefabs`. A database without a known type and a feature
// without a known template are reported and left out; a repeated type is kept with a
// warning (the registry uses the first). Empty when the file cannot be read. The
// databases are not initialized: the registry does that at boot.
std::vector<FeatureDatabaseMapping> LoadFeatureDatabases(const std::filesystem::path& contentRoot,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report);
// The same for a parsed document; `source` names it in the report lines.
std::vector<FeatureDatabaseMapping> ReadFeatureDatabases(const engine::Json& document,
                                                         const std::string& source,
                                                         const PrefabLibrary& prefabs,
                                                         DataLoadReport& report);
