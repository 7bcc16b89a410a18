#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/data/base_effect_database.h"
#include "core/data/data_load_report.h"
#include "core/data/effect_category.h"
#include "core/data/grid_feature_database.h"
#include "core/data/grid_feature_type.h"
#include "core/singleton.h"

class ItemDatabase;
class EnemyDatabase;
class PlayerDatabase;
class LootTableDatabase;
class TagColorMapping;
class PrefabLibrary;
struct CoreDatabases;
// Defined by the world layer. The registry only holds them so that everyone reaches them in
// one place; a shared_ptr made where the type is complete deletes it correctly from here.
class RoomDatabase;
class TileThemeDatabase;

// The content of the game: the databases, and the lookups by kind that others ask for.
// The boot fills the databases (LoadCoreDatabases for the core's files; higher layers set
// theirs), then calls DataCachingStart once.
class DataManager : public Singleton<DataManager> {
  public:
    std::shared_ptr<ItemDatabase> ItemDB;
    std::shared_ptr<EnemyDatabase> EnemyDB;
    std::shared_ptr<PlayerDatabase> PlayerDB;
    std::shared_ptr<RoomDatabase> RoomDB;
    std::shared_ptr<TileThemeDatabase> TileThemeDB;
    std::vector<FeatureDatabaseMapping> featureDatabases;
    std::vector<EffectDatabaseMapping> effectDatabases;
    std::shared_ptr<LootTableDatabase> LootDB;
    // The colours of the blessing tags on the board.
    std::shared_ptr<TagColorMapping> TagColors;

    // Builds the lookups by kind (the first entry of a kind wins) and initializes the item,
    // tile-theme and loot databases. The enemy and player databases are initialized by the
    // pools; the room database is not initialized here.
    void DataCachingStart();

    // Null when the kind is not registered (or before DataCachingStart).
    GridFeatureDatabase* GetFeatureDB(GridFeatureType type) const;
    // Null when the category is not registered (or before DataCachingStart).
    BaseEffectDatabase* GetEffectDB(EffectCategory category) const;

    // Replaces the item, loot-table, enemy and player databases and the core's effect
    // databases with the ones read from the core's content files under `contentRoot`,
    // resolving template names in `prefabs` and building items of every kind of
    // ItemKindTable::Shared(). Effect databases other layers appended are kept. A file that
    // cannot be read leaves its database unset.
    DataLoadReport LoadCoreDatabases(const std::filesystem::path& contentRoot,
                                     const PrefabLibrary& prefabs);
    void UseCoreDatabases(CoreDatabases databases);

    // The tile-theme database is opaque here, so the world layer says how DataCachingStart
    // initializes it. Code, not state: set once, kept for the process.
    using TileThemeInitializer = void (*)(TileThemeDatabase&);
    static void SetTileThemeInitializer(TileThemeInitializer initializer);

  private:
    // The effect databases the last core load put into effectDatabases.
    std::vector<std::shared_ptr<BaseEffectDatabase>> coreEffectDatabases_;
    std::map<GridFeatureType, std::shared_ptr<GridFeatureDatabase>> featureDatabaseLookup_;
    std::map<EffectCategory, std::shared_ptr<BaseEffectDatabase>> effectDatabaseLookup_;
    static inline TileThemeInitializer tileThemeInitializer_ = nullptr;
};
