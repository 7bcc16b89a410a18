#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/base_effect_database.h"
#include "core/data/data_load_report.h"
#include "core/data/item_kind_table.h"
#include "engine/util/json_record.h"

class Item;
class TagColorMapping;
class ItemDatabase;
class LootTableDatabase;
class EnemyDatabase;
class PlayerDatabase;
class PrefabLibrary;

// The databases the core's content files describe.
struct CoreDatabases {
    std::shared_ptr<ItemDatabase> items;
    std::vector<EffectDatabaseMapping> effects;
    std::shared_ptr<LootTableDatabase> lootTables;
    std::shared_ptr<EnemyDatabase> enemies;
    std::shared_ptr<PlayerDatabase> players;
    std::shared_ptr<TagColorMapping> tagColors;
};

// Reads the core's content files (their layout is in docs/data-formats.md). Template names
// are resolved in the prefab library, so every template folder must be loaded first. A
// problem is reported with its file, record and field and never stops the load: a record
// without a usable id is skipped, a bad field keeps its default, a repeated id is kept in
// its list with a warning (the lookups use the first).
class CoreDataLoader {
  public:
    static constexpr const char* kItemsFile = "core/items.json";
    // A second items file; its groups follow those of the first.
    static constexpr const char* kBlessingItemsFile = "blessings/items.json";
    static constexpr const char* kEffectsFile = "core/effects.json";
    static constexpr const char* kLootTablesFile = "core/loot_tables.json";
    static constexpr const char* kEnemiesFile = "core/enemies.json";
    static constexpr const char* kPlayersFile = "core/players.json";
    static constexpr const char* kTagColorsFile = "core/tag_colors.json";

    explicit CoreDataLoader(const PrefabLibrary& prefabs);

    // Item records name their kind with "kind" (default "Item"); a layer whose items derive
    // from Item registers its kind here so its records are built as that type.
    using ItemMaker = ItemKindTable::ItemMaker;
    void RegisterItemKind(std::string kind, ItemMaker make);
    // Every kind of the table.
    void RegisterItemKinds(const ItemKindTable& table);

    // Reads every file under `contentRoot`. A file that cannot be read or parsed is reported
    // and leaves its database unset.
    CoreDatabases Load(const std::filesystem::path& contentRoot, DataLoadReport& report) const;
    // Both items files (the core's and the blessings'), as Load reads them.
    std::shared_ptr<ItemDatabase> LoadItems(const std::filesystem::path& contentRoot,
                                            DataLoadReport& report) const;

    // Each reads one parsed document; `source` names it in the report lines.
    std::shared_ptr<ItemDatabase> ReadItems(const engine::Json& document, const std::string& source,
                                            DataLoadReport& report) const;
    std::vector<EffectDatabaseMapping> ReadEffects(const engine::Json& document,
                                                   const std::string& source,
                                                   DataLoadReport& report) const;
    // Drops name items by id, found in `items` (which may be null: then every drop is
    // reported unknown).
    std::shared_ptr<LootTableDatabase> ReadLootTables(const engine::Json& document,
                                                      const std::string& source,
                                                      ItemDatabase* items,
                                                      DataLoadReport& report) const;
    std::shared_ptr<EnemyDatabase> ReadEnemies(const engine::Json& document,
                                               const std::string& source,
                                               DataLoadReport& report) const;
    std::shared_ptr<PlayerDatabase> ReadPlayers(const engine::Json& document,
                                                const std::string& source,
                                                DataLoadReport& report) const;

  private:
    const PrefabLibrary& prefabs_;
    std::map<std::string, ItemMaker, std::less<>> itemKinds_;
};
