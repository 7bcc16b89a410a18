/*
 * Takes in loaded databases and indexes them by kind. Loading swaps the public members and the
 * effect list but leaves the lookup maps alone, so DataCachingStart has to run afterwards; until
 * then GetEffectDB still answers from the earlier build. The maps share ownership with the lists,
 * while the getters hand out non-owning pointers.
 */
#include "core/data/data_manager.h"

#include <algorithm>

#include "core/data/core_data_loader.h"
#include "core/data/enemy_database.h"
#include "core/data/item_database.h"
#include "core/data/loot_table_database.h"
#include "core/data/player_database.h"
#include "core/data/tag_color_mapping.h"
#include "engine/core/runtime.h"
#include "engine/ui/rich_text.h"
#include "engine/util/log.h"

void DataManager::DataCachingStart() {
    engine::Log::Info("DataManager 초기화 시작.");

    effectDatabaseLookup_.clear();
    for (const EffectDatabaseMapping& mapping : effectDatabases) {
        // An entry without a database does not claim its category: with (UI, null), (UI, A), (UI,
        // B), A is registered and B is skipped without being initialized here.
        if (!mapping.database || effectDatabaseLookup_.contains(mapping.category)) continue;
        mapping.database->Initialize();
        effectDatabaseLookup_.emplace(mapping.category, mapping.database);
    }

    if (ItemDB) ItemDB->Initialize();
    if (TileThemeDB) {
        if (tileThemeInitializer_)
            tileThemeInitializer_(*TileThemeDB);
        else
            engine::Log::Warning(
                "[DataManager] TileThemeDB is set but no initializer is registered; its tables "
                "are not built.");
    }
    if (LootDB) LootDB->Initialize();

    featureDatabaseLookup_.clear();
    for (const FeatureDatabaseMapping& mapping : featureDatabases) {
        if (!mapping.database || featureDatabaseLookup_.contains(mapping.type)) continue;
        mapping.database->Initialize();
        featureDatabaseLookup_.emplace(mapping.type, mapping.database);
    }
}

GridFeatureDatabase* DataManager::GetFeatureDB(GridFeatureType type) const {
    auto it = featureDatabaseLookup_.find(type);
    return it == featureDatabaseLookup_.end() ? nullptr : it->second.get();
}

BaseEffectDatabase* DataManager::GetEffectDB(EffectCategory category) const {
    auto it = effectDatabaseLookup_.find(category);
    return it == effectDatabaseLookup_.end() ? nullptr : it->second.get();
}

DataLoadReport DataManager::LoadCoreDatabases(const std::filesystem::path& contentRoot,
                                              const PrefabLibrary& prefabs) {
    DataLoadReport report;
    CoreDataLoader loader(prefabs);
    // The kinds must be registered before Load, which builds the item records.
    loader.RegisterItemKinds(ItemKindTable::Shared());
    UseCoreDatabases(loader.Load(contentRoot, report));
    return report;
}

void DataManager::UseCoreDatabases(CoreDatabases databases) {
    ItemDB = std::move(databases.items);
    // Other layers append their own effect databases; a reload replaces only the core's.
    std::erase_if(effectDatabases, [&](const EffectDatabaseMapping& mapping) {
        // Matches by pointer, not by category, so another layer's database for the same category
        // survives.
        return std::find(coreEffectDatabases_.begin(), coreEffectDatabases_.end(),
                         mapping.database) != coreEffectDatabases_.end();
    });
    coreEffectDatabases_.clear();
    for (EffectDatabaseMapping& mapping : databases.effects) {
        // Copied before the move below empties mapping.database; the next load needs this pointer
        // to find the entry.
        coreEffectDatabases_.push_back(mapping.database);
        // Added behind the kept entries, so a kept entry of the same category comes first and wins
        // in DataCachingStart.
        effectDatabases.push_back(std::move(mapping));
    }
    LootDB = std::move(databases.lootTables);
    EnemyDB = std::move(databases.enemies);
    PlayerDB = std::move(databases.players);
    TagColors = std::move(databases.tagColors);
    // Without a current runtime or tag colours the databases are still replaced; just the style
    // registration is skipped.
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent(); runtime && TagColors)
        RegisterTagTextStyles(*TagColors, runtime->Service<engine::ui::TextStyleSheet>());
}

void DataManager::SetTileThemeInitializer(TileThemeInitializer initializer) {
    tileThemeInitializer_ = initializer;
}
