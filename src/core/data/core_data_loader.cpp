/*
 * Builds the core databases from the JSON files under a content root. Load reads each file through
 * ReadContentDocument and hands the document to the Read method for it, which walks the records
 * with a RecordReader, reports problems into the shared report and skips what it can't use, so
 * that one bad record doesn't cost the rest. Items come first because loot tables refer to them.
 * Item kinds have to be registered before Load, since the records choose their class by kind.
 */
#include "core/data/core_data_loader.h"

#include <optional>

#include "core/data/content_document.h"
#include "core/data/enemy_database.h"
#include "core/data/item_database.h"
#include "core/data/loot_table_database.h"
#include "core/data/player_database.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "core/data/tag_color_mapping.h"
#include "engine/util/read_file.h"
#include "engine/util/text.h"

namespace {

// Remembers where each id was first seen, to name both places when one repeats.
template <class Key>
class FirstSeen {
  public:
    // True for a new id; otherwise warns on `reader`'s field and returns false.
    bool Note(const Key& id, const std::string& shownId, RecordReader& reader,
              std::string_view field) {
        // try_emplace leaves an existing entry alone, so a third use of an id is still reported
        // against the first one's path. The callers in this file ignore the result: a repeated
        // record is warned about but still added to its list, and lookup decides which one counts.
        auto [it, added] = first_.try_emplace(id, reader.path());
        if (!added)
            reader.FieldWarning(field, "duplicate id " + shownId + " (first at " + it->second +
                                           "); the first entry is used");
        return added;
    }

  private:
    // Lives as long as the FirstSeen object, so where that is declared sets the scope in which ids
    // must differ.
    std::map<Key, std::string> first_;
};

// A weight must not be negative: a negative weight would let a roll fall through the table.
// False (reported) for a negative one, which leaves `weight` as it was.
bool ReadWeight(RecordReader& reader, std::string_view key, float& weight) {
    // Read into a copy so that a negative number never reaches `weight`. When Read yields nothing
    // the default stands and the answer is true; false means only that a negative number was
    // found.
    float read = weight;
    if (!reader.Read(key, read)) return true;
    if (read < 0) {
        reader.FieldError(key, "must not be negative");
        return false;
    }
    weight = read;
    return true;
}

}  // namespace

// "Item" is registered here because ReadItems falls back to that kind when a record names none.
CoreDataLoader::CoreDataLoader(const PrefabLibrary& prefabs) : prefabs_(prefabs) {
    RegisterItemKind("Item", [] { return std::make_shared<Item>(); });
}

// Registering a kind again replaces its maker, so the last registration wins, including over the
// built-in "Item".
void CoreDataLoader::RegisterItemKind(std::string kind, ItemMaker make) {
    itemKinds_[std::move(kind)] = std::move(make);
}

// Copies every maker of the table, replacing those already registered under the same kind.
void CoreDataLoader::RegisterItemKinds(const ItemKindTable& table) {
    for (const auto& [kind, make] : table.kinds())
        itemKinds_[kind] = make;
}

// Each part is filled on its own: a file that can't be read or parsed is reported and leaves its
// part at its default, and the others still load. The caller has to expect null databases.
CoreDatabases CoreDataLoader::Load(const std::filesystem::path& contentRoot,
                                   DataLoadReport& report) const {
    CoreDatabases out;
    // Must stay ahead of the loot tables, which look up every drop in these items.
    out.items = LoadItems(contentRoot, report);
    if (auto document = ReadContentDocument(contentRoot, kEffectsFile, report))
        out.effects = ReadEffects(*document, kEffectsFile, report);
    if (auto document = ReadContentDocument(contentRoot, kLootTablesFile, report))
        out.lootTables = ReadLootTables(*document, kLootTablesFile, out.items.get(), report);
    if (auto document = ReadContentDocument(contentRoot, kEnemiesFile, report))
        out.enemies = ReadEnemies(*document, kEnemiesFile, report);
    if (auto document = ReadContentDocument(contentRoot, kPlayersFile, report))
        out.players = ReadPlayers(*document, kPlayersFile, report);
    if (auto document = ReadContentDocument(contentRoot, kTagColorsFile, report))
        out.tagColors = ReadTagColors(*document, kTagColorsFile, report);
    return out;
}

// Merges two item files into one database. The result is null only when neither file gave a
// database.
std::shared_ptr<ItemDatabase> CoreDataLoader::LoadItems(const std::filesystem::path& contentRoot,
                                                        DataLoadReport& report) const {
    std::shared_ptr<ItemDatabase> items;
    if (auto document = ReadContentDocument(contentRoot, kItemsFile, report))
        items = ReadItems(*document, kItemsFile, report);
    // The blessings' items come from their own file, read before the loot tables so that
    // altars' tables find them; a content folder without blessings simply has none.
    if (std::filesystem::exists(contentRoot / kBlessingItemsFile))
        if (auto document = ReadContentDocument(contentRoot, kBlessingItemsFile, report))
            if (auto blessings = ReadItems(*document, kBlessingItemsFile, report)) {
                // The main file may have failed; the blessings' items are then kept in a database
                // of their own.
                if (!items) items = std::make_shared<ItemDatabase>();
                // Only the groups are moved over, behind the main file's own, so the common prefab
                // stays the one from the main file.
                for (auto& group : blessings->categorizedItems)
                    items->categorizedItems.push_back(std::move(group));
            }
    return items;
}

std::shared_ptr<ItemDatabase> CoreDataLoader::ReadItems(const engine::Json& document,
                                                        const std::string& source,
                                                        DataLoadReport& report) const {
    RecordReader top(document, source, "", report, "");
    // Null tells a document of the wrong shape from a valid one with no groups, which gives an
    // empty database.
    if (!top.IsObject()) return nullptr;
    auto database = std::make_shared<ItemDatabase>();
    top.ReadTemplate("commonItemObjectPrefab", database->commonItemObjectPrefab, prefabs_);
    // One set for the whole document, so an id used in two different groups is noticed as well.
    FirstSeen<int> ids;
    if (const engine::Json* groups = top.Array("categorizedItems", RecordReader::Required)) {
        for (size_t c = 0; c < groups->size(); ++c) {
            std::string groupPath = engine::IndexContentPath("categorizedItems", c);
            RecordReader entry((*groups)[c], source, groupPath, report, "category");
            if (!entry.IsObject()) {
                // A null keeps the positions in step with the file: if entry 1 of 3 is bad, entry
                // 2 is still at index 2. Whoever walks the groups has to skip nulls.
                database->categorizedItems.push_back(nullptr);
                continue;
            }
            auto group = std::make_shared<ItemCategoryGroup>();
            // The result is not checked: with a bad category the group keeps its default one and
            // its items are still read.
            entry.ReadEnum("category", group->category, RecordReader::Required);
            const engine::Json* items = entry.Array("items", RecordReader::Required);
            // The test on `items` skips the loop when the array was missing or of the wrong type.
            for (size_t i = 0; items && i < items->size(); ++i) {
                RecordReader record((*items)[i], source,
                                    engine::IndexContentPath(groupPath + ".items", i), report);
                if (!record.IsObject()) continue;
                // The default used when the record has no kind. The kind has to be known before
                // anything else is read, because it decides which class will read the fields.
                std::string kind = "Item";
                record.Read("kind", kind);
                auto maker = itemKinds_.find(kind);
                if (maker == itemKinds_.end()) {
                    record.FieldError("kind", "unknown item kind " + engine::Quoted(kind));
                    continue;
                }
                // A new object for each record, possibly of a class derived from Item, whose
                // ReadFields then reads its own fields.
                std::shared_ptr<Item> item = maker->second();
                if (!record.Read("itemID", item->itemID, RecordReader::Required)) continue;
                // Checked before the id is noted, so a rejected record can't make a later one look
                // like a repeat.
                if (item->itemID == 0) {
                    record.FieldError("itemID", "0 means \"no item\"; give the item its own id");
                    continue;
                }
                ids.Note(item->itemID, std::to_string(item->itemID), record, "itemID");
                // An item belongs to its group's category unless its record says otherwise.
                item->itemCategory = group->category;
                item->ReadFields(record, prefabs_);
                // Called only once all fields are in place, so an item can work from its complete
                // data.
                item->OnLoaded();
                // Has to follow the last read of the record, since a field not read yet would be
                // reported as unknown. Records skipped above don't get this check; their error has
                // already been reported.
                record.WarnUnreadFields();
                group->items.push_back(std::move(item));
            }
            entry.WarnUnreadFields();
            // A group without a usable items list also becomes a null in its place, whereas an
            // empty list gives an empty group.
            database->categorizedItems.push_back(items ? std::move(group) : nullptr);
        }
    }
    top.WarnUnreadFields();
    return database;
}

// Makes one mapping per category entry. A document that isn't an object gives an empty list, the
// same as one with no databases.
std::vector<EffectDatabaseMapping> CoreDataLoader::ReadEffects(const engine::Json& document,
                                                               const std::string& source,
                                                               DataLoadReport& report) const {
    std::vector<EffectDatabaseMapping> mappings;
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return mappings;
    FirstSeen<EffectCategory> categories;
    if (const engine::Json* databases = top.Array("databases", RecordReader::Required)) {
        for (size_t d = 0; d < databases->size(); ++d) {
            std::string databasePath = engine::IndexContentPath("databases", d);
            RecordReader entry((*databases)[d], source, databasePath, report, "category");
            if (!entry.IsObject()) continue;
            EffectDatabaseMapping mapping;
            // An entry without a valid category is dropped whole, unlike an item group, because
            // the category is what a database is found by.
            if (!entry.ReadEnum("category", mapping.category, RecordReader::Required)) continue;
            categories.Note(mapping.category, EnumName(mapping.category), entry, "category");
            mapping.database = std::make_shared<BaseEffectDatabase>();
            // Declared inside the loop, so ids need to differ only within one database: 1001 may
            // appear under two categories without a warning.
            FirstSeen<int> ids;
            if (const engine::Json* effects = entry.Array("effects", RecordReader::Required)) {
                for (size_t e = 0; e < effects->size(); ++e) {
                    RecordReader record((*effects)[e], source,
                                        engine::IndexContentPath(databasePath + ".effects", e),
                                        report);
                    if (!record.IsObject()) continue;
                    auto effect = std::make_shared<Effect>();
                    // An effect without a readable id is skipped, as nothing could look it up; its
                    // other fields are not read.
                    if (!record.Read("effectID", effect->effectID, RecordReader::Required))
                        continue;
                    ids.Note(effect->effectID, std::to_string(effect->effectID), record,
                             "effectID");
                    effect->ReadFields(record, prefabs_);
                    record.WarnUnreadFields();
                    mapping.database->effects.push_back(std::move(effect));
                }
            }
            entry.WarnUnreadFields();
            // Added even when its effects list was missing, so the category then has an empty
            // database.
            mappings.push_back(std::move(mapping));
        }
    }
    top.WarnUnreadFields();
    return mappings;
}

// Resolves each drop's item id to the shared item while reading, so the tables hold items and not
// ids. `items` is only used during the call and may be null.
std::shared_ptr<LootTableDatabase> CoreDataLoader::ReadLootTables(const engine::Json& document,
                                                                  const std::string& source,
                                                                  ItemDatabase* items,
                                                                  DataLoadReport& report) const {
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return nullptr;
    auto database = std::make_shared<LootTableDatabase>();
    FirstSeen<LootTableID> ids;
    if (const engine::Json* tables = top.Array("lootTables", RecordReader::Required)) {
        for (size_t t = 0; t < tables->size(); ++t) {
            std::string tablePath = engine::IndexContentPath("lootTables", t);
            RecordReader record((*tables)[t], source, tablePath, report, "tableID");
            if (!record.IsObject()) continue;
            auto table = std::make_shared<LootTable>();
            if (!record.ReadEnum("tableID", table->tableID, RecordReader::Required)) continue;
            ids.Note(table->tableID, EnumName(table->tableID), record, "tableID");
            // The result is ignored on purpose of the default: a negative value is reported and
            // the table keeps the emptyWeight it was created with.
            ReadWeight(record, "emptyWeight", table->emptyWeight);
            // Both lists of a table are optional; a table without them is still added and can be
            // found by its id.
            if (const engine::Json* drops = record.Array("dropList")) {
                for (size_t i = 0; i < drops->size(); ++i) {
                    RecordReader drop((*drops)[i], source,
                                      engine::IndexContentPath(tablePath + ".dropList", i), report,
                                      "");
                    if (!drop.IsObject()) continue;
                    int itemID = 0;
                    if (!drop.Read("itemID", itemID, RecordReader::Required)) continue;
                    LootTableEntry entry;
                    // Without an item database each entry stays empty and falls into the error
                    // below, so every drop is reported as unknown and the tables come out with no
                    // drops.
                    if (items) entry.item = items->GetSharedItemByID(itemID);
                    if (!entry.item) {
                        drop.FieldError("itemID", "unknown item id " + std::to_string(itemID));
                        continue;
                    }
                    // A bad weight must not give the entry the default's large share: it is
                    // kept in the list but never drawn.
                    if (!ReadWeight(drop, "weight", entry.weight)) entry.weight = 0;
                    // The entry shares ownership of its item, so the item lives at least as long
                    // as the table that drops it.
                    drop.WarnUnreadFields();
                    table->dropList.push_back(std::move(entry));
                }
            }
            if (const engine::Json* counts = record.Array("dropCountTable")) {
                for (size_t i = 0; i < counts->size(); ++i) {
                    RecordReader count((*counts)[i], source,
                                       engine::IndexContentPath(tablePath + ".dropCountTable", i),
                                       report, "");
                    if (!count.IsObject()) continue;
                    DropCountEntry entry;
                    // Not required: without it the entry keeps DropCountEntry's default count,
                    // which then passes through the same check.
                    count.Read("dropCount", entry.dropCount);
                    // A negative count drops the entry altogether, while a negative weight below
                    // only sets the weight to 0.
                    if (entry.dropCount < 0) {
                        count.FieldError("dropCount", "must not be negative");
                        continue;
                    }
                    // Starts from the default, which stays when the field can't be read. A weight
                    // of 5 is stored as 5; one of -3 is reported and stored as 0.
                    int weight = entry.weight;
                    if (count.Read("weight", weight)) {
                        if (weight < 0) {
                            count.FieldError("weight", "must not be negative");
                            weight = 0;  // kept, never drawn
                        }
                        entry.weight = weight;
                    }
                    count.WarnUnreadFields();
                    table->dropCountTable.push_back(entry);
                }
            }
            record.WarnUnreadFields();
            // Tables with a repeated id are all added, in file order.
            database->lootTables.push_back(std::move(table));
        }
    }
    top.WarnUnreadFields();
    return database;
}

// Reads the enemies as plain values in file order. Records that are not objects or lack a valid
// enemyType are left out, so positions in the list may differ from those in the file.
std::shared_ptr<EnemyDatabase> CoreDataLoader::ReadEnemies(const engine::Json& document,
                                                           const std::string& source,
                                                           DataLoadReport& report) const {
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return nullptr;
    auto database = std::make_shared<EnemyDatabase>();
    FirstSeen<EnemyType> kinds;
    if (const engine::Json* enemies = top.Array("enemies", RecordReader::Required)) {
        for (size_t i = 0; i < enemies->size(); ++i) {
            RecordReader record((*enemies)[i], source, engine::IndexContentPath("enemies", i),
                                report, "enemyType");
            if (!record.IsObject()) continue;
            EnemyData data;
            // Read ahead of the other fields because a record of no known type is of no use; the
            // remaining fields are then left unread.
            if (!record.ReadEnum("enemyType", data.enemyType, RecordReader::Required)) continue;
            kinds.Note(data.enemyType, EnumName(data.enemyType), record, "enemyType");
            data.ReadFields(record, prefabs_);
            record.WarnUnreadFields();
            // Moved in last, after the warnings, because `data` must not be used once its contents
            // are gone.
            database->enemies.push_back(std::move(data));
        }
    }
    top.WarnUnreadFields();
    return database;
}

// Works as ReadEnemies does, with playerType as the key: a bad type skips the record, and a
// repeated one is warned about and still added.
std::shared_ptr<PlayerDatabase> CoreDataLoader::ReadPlayers(const engine::Json& document,
                                                            const std::string& source,
                                                            DataLoadReport& report) const {
    RecordReader top(document, source, "", report, "");
    if (!top.IsObject()) return nullptr;
    auto database = std::make_shared<PlayerDatabase>();
    FirstSeen<PlayerType> kinds;
    if (const engine::Json* players = top.Array("players", RecordReader::Required)) {
        for (size_t i = 0; i < players->size(); ++i) {
            RecordReader record((*players)[i], source, engine::IndexContentPath("players", i),
                                report, "playerType");
            if (!record.IsObject()) continue;
            PlayerData data;
            if (!record.ReadEnum("playerType", data.playerType, RecordReader::Required)) continue;
            kinds.Note(data.playerType, EnumName(data.playerType), record, "playerType");
            // The type is already set in `data` here; this call fills in the rest from the same
            // record.
            data.ReadFields(record, prefabs_);
            record.WarnUnreadFields();
            database->players.push_back(std::move(data));
        }
    }
    top.WarnUnreadFields();
    return database;
}
