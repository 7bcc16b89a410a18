#include "app/loot_command.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/content_document.h"
#include "core/data/core_data_loader.h"
#include "core/data/enum_names.h"
#include "core/data/item.h"
#include "core/data/item_database.h"
#include "core/data/item_kind_table.h"
#include "core/data/loot_table.h"
#include "core/data/loot_table_database.h"
#include "core/data/prefab_library.h"
#include "core/game_scene.h"
#include "engine/util/random.h"
#include "game/game_components.h"

namespace tessera {

namespace {

// Chests roll a count of draws; the other droppers draw once.
bool RollsLikeAChest(LootTableID id) {
    return id == LootTableID::Chest_Wooden_Normal || id == LootTableID::Chest_Golden_Rare;
}

}  // namespace

int PrintLootDraws(const std::filesystem::path& contentRoot, const std::string& tableName,
                   int rolls, uint32_t seed, std::ostream& out, std::ostream& err) {
    std::optional<LootTableID> id = ParseEnum<LootTableID>(tableName);
    if (!id || *id == LootTableID::None) {
        err << "tessera: loot: unknown loot table '" << tableName << "'; tables:";
        for (int i = 1; i <= static_cast<int>(LootTableID::Shop_Item_Pool); ++i)
            err << " " << EnumName(static_cast<LootTableID>(i));
        err << "\n";
        return 2;
    }

    // The items name their world templates, so the templates are read as a run reads them.
    PrefabLibrary prefabs;
    RegisterGameComponents(prefabs.factory());
    DataLoadReport report = LoadGameTemplates(prefabs, contentRoot);
    CoreDataLoader loader(prefabs);
    loader.RegisterItemKinds(ItemKindTable::Shared());
    // Every items file, as a run reads them: altars' tables draw the blessings' items.
    std::shared_ptr<ItemDatabase> items = loader.LoadItems(contentRoot, report);
    std::shared_ptr<LootTableDatabase> tables;
    if (auto document = ReadContentDocument(contentRoot, CoreDataLoader::kLootTablesFile, report))
        tables =
            loader.ReadLootTables(*document, CoreDataLoader::kLootTablesFile, items.get(), report);
    if (items) items->Initialize();
    if (tables) tables->Initialize();
    const LootTable* table = tables ? tables->GetLootTable(*id) : nullptr;
    if (!table) {
        err << "tessera: loot: " << CoreDataLoader::kLootTablesFile << " has no table '"
            << tableName << "'\n";
        return 2;
    }

    engine::Random::InitState(seed);
    std::map<int, std::pair<std::string, int>> dropped;
    int empty = 0;
    std::vector<const Item*> draws;
    for (int roll = 0; roll < rolls; ++roll) {
        draws.clear();
        if (RollsLikeAChest(*id)) {
            draws = table->RollAndGetDrops();
        } else if (const Item* item = table->GetDrop()) {
            draws.push_back(item);
        }
        if (draws.empty()) ++empty;
        for (const Item* item : draws) {
            auto& entry = dropped[item->itemID];
            entry.first = item->name;
            ++entry.second;
        }
    }
    for (const auto& [itemID, entry] : dropped)
        out << itemID << " " << (entry.first.empty() ? "-" : entry.first) << " " << entry.second
            << "\n";
    out << "nothing " << empty << "\n";
    return 0;
}

}  // namespace tessera
