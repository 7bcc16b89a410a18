/*
 * Feeds small JSON documents to CoreDataLoader and checks both what it builds and what it reports.
 * A problem goes into a DataLoadReport as an error or a warning, and also into the log under the
 * [DataManager] prefix. One table-driven test pins the exact text of these lines; others follow a
 * damaged record, a registered item kind and a folder with unreadable files through to the
 * databases. The last two turn tag colours into lookups and text styles. Templates are resolved by
 * name while a document is read, so the PrefabLibrary has to be filled before that.
 */
#include "core/data/core_data_loader.h"

#include <gtest/gtest.h>

#include "core/data/data_manager.h"
#include "core/data/enemy_database.h"
#include "core/data/item_database.h"
#include "core/data/loot_table_database.h"
#include "core/data/player_database.h"
#include "core/data/prefab_library.h"
#include "core/data/record_reader.h"
#include "core/data/tag_color_mapping.h"
#include "engine/platform/null/null_platform.h"
#include "engine/ui/rich_text.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::LogLevel;

class CoreDataLoaderTest : public ::testing::Test {
  protected:
    // The templates build nothing; only their names count here. Item_Gld and Enemy_Slim in the
    // table below come close to these names but are not registered, so they must be reported as
    // unknown.
    CoreDataLoaderTest() {
        for (const char* name : {"Item_Common", "Effect_Heal", "Enemy_Slime", "Player_Mage"})
            prefabs.Add(engine::ObjectTemplate(name, [](engine::GameObject&) {}));
    }

    // Selects the reader and the file name that goes with it, since a reported line begins with
    // that name.
    enum class File { Items, Effects, LootTables, Enemies, Players, TagColors };

    // Reads one document as the file it stands for; loot tables see one item, id 1.
    DataLoadReport Read(File file, const char* text) {
        // The databases the readers return are dropped; this report is all the caller gets, and it
        // starts empty on each call.
        DataLoadReport report;
        engine::Json document = engine::Json::parse(text);
        switch (file) {
            case File::Items:
                loader.ReadItems(document, CoreDataLoader::kItemsFile, report);
                break;
            case File::Effects:
                loader.ReadEffects(document, CoreDataLoader::kEffectsFile, report);
                break;
            case File::LootTables: {
                // Problems of the helper item document go to a report of their own, so they cannot
                // add to the lines counted for the loot tables.
                DataLoadReport ignored;
                auto items = loader.ReadItems(
                    engine::Json::parse(
                        R"({"categorizedItems": [{"category": "Currency", "items": [{"itemID": 1}]}]})"),
                    "items", ignored);
                // The reader gets the items as a plain pointer to check item ids against; the
                // shared pointer above keeps them alive for the call.
                loader.ReadLootTables(document, CoreDataLoader::kLootTablesFile, items.get(),
                                      report);
                break;
            }
            case File::Enemies:
                loader.ReadEnemies(document, CoreDataLoader::kEnemiesFile, report);
                break;
            case File::Players:
                loader.ReadPlayers(document, CoreDataLoader::kPlayersFile, report);
                break;
            case File::TagColors:
                ReadTagColors(document, CoreDataLoader::kTagColorsFile, report);
                break;
        }
        return report;
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    PrefabLibrary prefabs;
    // Built from the library declared above it, so the two must keep this order. The templates go
    // in afterwards, in the constructor body, and the loader has to see them all the same.
    CoreDataLoader loader{prefabs};
};

TEST_F(CoreDataLoaderTest, EveryProblemNamesTheFileTheRecordAndTheField) {
    struct Case {
        File file;
        const char* text;
        const char* line;
        // Chooses the report list and the log level; the other list must then stay empty.
        bool isError;
    };
    // A line gives the file, the path of the record, its name in quotes, the field and the reason.
    // The quoted name is left out where the record has none or where it cannot be read: enemyType
    // 3 gives a plain enemies[0]. A document that is no object at all, such as [1, 2], gets the
    // file name only. Repeated ids or tags and unknown fields are warnings; wrong types, unknown
    // names, missing required fields and negative weights are errors. The _note key must bring no
    // warning, because its row allows no second line.
    const Case cases[] = {
        {File::Items,
         R"({"categorizedItems": [{"category": "Currency", "items": [{"itemID": 1, "name": "Gold", "worldPrefab": "Item_Gld"}]}]})",
         "core/items.json: categorizedItems[0].items[0] 'Gold': worldPrefab: unknown template "
         "'Item_Gld'",
         true},
        {File::Items,
         R"({"categorizedItems": [{"category": "Currency", "items": [{"itemID": "one", "name": "Gold"}]}]})",
         "core/items.json: categorizedItems[0].items[0] 'Gold': itemID: expected integer, got "
         "string",
         true},
        {File::Items,
         R"({"categorizedItems": [{"category": "Currency", "items": [{"name": "Gold"}]}]})",
         "core/items.json: categorizedItems[0].items[0] 'Gold': itemID: missing (required)", true},
        {File::Items,
         R"({"categorizedItems": [{"category": "Currency", "items": [{"itemID": 1, "name": "Gold"}]}, {"category": "Currency", "items": [{"itemID": 1, "name": "Fake"}]}]})",
         "core/items.json: categorizedItems[1].items[0] 'Fake': itemID: duplicate id 1 (first at "
         "categorizedItems[0].items[0]); the first entry is used",
         false},
        {File::Items,
         R"({"categorizedItems": [{"category": "Currency", "items": [{"itemID": 4, "kind": "Bless"}]}]})",
         "core/items.json: categorizedItems[0].items[0]: kind: unknown item kind 'Bless'", true},
        {File::Items,
         R"({"categorizedItems": [{"category": "Currency", "items": [{"itemID": 4, "itemIcn": "X"}]}]})",
         "core/items.json: categorizedItems[0].items[0]: itemIcn: unknown field (ignored)", false},
        {File::Items, R"({"commonItemObjectPrefab": 3, "categorizedItems": []})",
         "core/items.json: commonItemObjectPrefab: expected a template name, got integer", true},
        {File::Items, R"({"_note": "notes pass"})",
         "core/items.json: categorizedItems: missing (required)", true},
        {File::Effects, R"({"databases": [{"category": "Players", "effects": []}]})",
         "core/effects.json: databases[0] 'Players': category: unknown EffectCategory 'Players'",
         true},
        {File::Effects,
         R"({"databases": [{"category": "UI", "effects": [{"effectID": 5, "name": "Pop", "effectPrefab": 12}]}]})",
         "core/effects.json: databases[0].effects[0] 'Pop': effectPrefab: expected a template "
         "name, got integer",
         true},
        {File::Effects,
         R"({"databases": [{"category": "UI", "effects": []}, {"category": "UI", "effects": []}]})",
         "core/effects.json: databases[1] 'UI': category: duplicate id UI (first at "
         "databases[0]); the first entry is used",
         false},
        {File::Effects,
         R"({"databases": [{"category": "UI", "effects": [{"effectID": 5, "soundEffect": false}]}]})",
         "core/effects.json: databases[0].effects[0]: soundEffect: expected string, got boolean",
         true},
        {File::LootTables,
         R"({"lootTables": [{"tableID": "Monster_Common", "dropList": [{"itemID": 9, "weight": 1}]}]})",
         "core/loot_tables.json: lootTables[0].dropList[0]: itemID: unknown item id 9", true},
        {File::LootTables, R"({"lootTables": [{"tableID": "Monster_Common", "emptyWeight": -2}]})",
         "core/loot_tables.json: lootTables[0] 'Monster_Common': emptyWeight: must not be negative",
         true},
        {File::LootTables,
         R"({"lootTables": [{"tableID": "Monster_Common", "dropList": [{"itemID": 1, "weight": -1}]}]})",
         "core/loot_tables.json: lootTables[0].dropList[0]: weight: must not be negative", true},
        {File::LootTables,
         R"({"lootTables": [{"tableID": "Chest_Wooden_Normal", "dropCountTable": [{"dropCount": 2, "weight": -5}]}]})",
         "core/loot_tables.json: lootTables[0].dropCountTable[0]: weight: must not be negative",
         true},
        {File::LootTables,
         R"({"lootTables": [{"tableID": "Chest_Wooden_Normal", "dropCountTable": [{"dropCount": 2, "weight": 1.5}]}]})",
         "core/loot_tables.json: lootTables[0].dropCountTable[0]: weight: expected integer, got "
         "number",
         true},
        {File::LootTables, R"({"lootTables": [{"tableID": 1}]})",
         "core/loot_tables.json: lootTables[0]: tableID: expected a name of LootTableID, got "
         "integer",
         true},
        {File::Enemies, R"({"enemies": [{"enemyType": "Slime", "prefab": "Enemy_Slim"}]})",
         "core/enemies.json: enemies[0] 'Slime': prefab: unknown template 'Enemy_Slim'", true},
        {File::Enemies, R"({"enemies": [{"enemyType": 3}]})",
         "core/enemies.json: enemies[0]: enemyType: expected a name of EnemyType, got integer",
         true},
        {File::Enemies,
         R"({"enemies": [{"enemyType": "Bat", "spawnableChapters": ["Prison", "Jail"]}]})",
         "core/enemies.json: enemies[0] 'Bat': spawnableChapters[1]: unknown ChapterTypeWithFlag "
         "'Jail'",
         true},
        {File::Enemies, R"({"enemies": [{"enemyType": "Bat", "spawnableChapters": "Prison"}]})",
         "core/enemies.json: enemies[0] 'Bat': spawnableChapters: expected array, got string",
         true},
        {File::Players,
         R"({"players": [{"playerType": "Mage", "prefab": "Player_Mage"}, {"playerType": "Mage"}]})",
         "core/players.json: players[1] 'Mage': playerType: duplicate id Mage (first at "
         "players[0]); the first entry is used",
         false},
        {File::Players, R"({"players": ["Mage"]})",
         "core/players.json: players[0]: expected an object, got string", true},
        {File::Players, "[1, 2]", "core/players.json: expected an object, got array", true},
        {File::TagColors, R"({"tagColors": [{"tag": "Luck", "color": "#ffffff"}]})",
         "core/tag_colors.json: tagColors[0] 'Luck': tag: unknown BlessTag 'Luck'", true},
        {File::TagColors, R"({"tagColors": [{"tag": "Time", "color": "blue"}]})",
         "core/tag_colors.json: tagColors[0] 'Time': color: expected \"#rrggbb\" or "
         "\"#rrggbbaa\", got 'blue'",
         true},
        {File::TagColors,
         R"({"tagColors": [{"tag": "Time", "color": "#0000ff"}, {"tag": "Time", "color": "#ff0000"}]})",
         "core/tag_colors.json: tagColors[1] 'Time': tag: repeated tag Time; the first pair is "
         "used",
         false},
    };
    for (const Case& c : cases) {
        DataLoadReport report = Read(c.file, c.text);
        const auto& lines = c.isError ? report.errors : report.warnings;
        // Ends the test here if the count is off, since front() on an empty list is undefined.
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_EQ(lines.front(), c.line);
        // With the other list empty as well, one mistake in a document yields one line and no
        // follow-up problems.
        EXPECT_EQ((c.isError ? report.warnings : report.errors).size(), 0u) << c.text;
        // The capture is shared by all rows; as the expected lines all differ, a match can only
        // come from this row.
        EXPECT_TRUE(log.Contains(c.isError ? LogLevel::Error : LogLevel::Warning,
                                 std::string("[DataManager] ") + c.line));
    }
}

TEST_F(CoreDataLoaderTest, ABadFieldKeepsTheRestOfItsRecordAndABadIdDropsIt) {
    DataLoadReport report;
    // Bomb has an icon of the wrong type, Nothing has id 0, and Rope has an explicit null
    // template. The first costs one field, the second the whole record, and the third is accepted
    // as no template: two errors, two items left.
    auto items = loader.ReadItems(
        engine::Json::parse(R"({"categorizedItems": [{"category": "Currency", "items": [
        {"itemID": 3, "name": "Bomb", "itemIcon": 5, "worldPrefab": "Item_Common"},
        {"itemID": 0, "name": "Nothing"},
        {"itemID": 4, "name": "Rope", "worldPrefab": null}]}]})"),
        "items.json", report);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->categorizedItems.size(), 1u);
    ASSERT_EQ(items->categorizedItems[0]->items.size(), 2u);
    Item* bomb = items->GetItemByID(3);
    ASSERT_NE(bomb, nullptr);
    // The template named beside the bad icon is still resolved, and to the library's own object.
    EXPECT_EQ(bomb->worldPrefab, prefabs.Find("Item_Common"));
    EXPECT_EQ(bomb->itemIcon, "");
    EXPECT_EQ(items->GetItemByID(4)->worldPrefab, nullptr);
    EXPECT_EQ(report.errors.size(), 2u);
}

// A layer whose items derive from Item, as blessings do.
struct Charm : Item {
    bool stacks = false;
    void ReadFields(RecordReader& reader, const PrefabLibrary& library) override {
        // Item's version reads the fields that plain items have; an override that leaves it out
        // would read stacks alone.
        Item::ReadFields(reader, library);
        reader.Read("stacks", stacks);
    }
};

TEST_F(CoreDataLoaderTest, RegisteredItemKindsBuildTheirOwnType) {
    // The name given here is matched with the kind field of a record, and the factory makes the
    // object whose ReadFields then runs. A record without a kind, such as Plain, does not become a
    // Charm.
    loader.RegisterItemKind("Charm", [] { return std::make_shared<Charm>(); });
    DataLoadReport report;
    auto items = loader.ReadItems(
        engine::Json::parse(R"({"categorizedItems": [{"category": "Currency", "items": [
        {"itemID": 8, "kind": "Charm", "name": "Lucky", "stacks": true},
        {"itemID": 9, "name": "Plain"}]}]})"),
        "items.json", report);
    EXPECT_TRUE(report.Clean());
    // The cast works only if the list holds the very object the factory made, not an Item copied
    // from it. The pointer is borrowed from items.
    auto* charm = dynamic_cast<Charm*>(items->GetItemByID(8));
    ASSERT_NE(charm, nullptr);
    EXPECT_TRUE(charm->stacks);
    EXPECT_EQ(dynamic_cast<Charm*>(items->GetItemByID(9)), nullptr);
}

TEST_F(CoreDataLoaderTest, UnreadableFilesLeaveTheirDatabaseUnsetAndTheRestLoads) {
    engine::testing::TempFolder root;
    ASSERT_TRUE(root.Made());
    // Two kinds of unreadable file are set up: items.json is cut off in the middle of an array,
    // and effects.json is not written at all. The other four files are valid JSON.
    std::filesystem::create_directories(root / "core");
    engine::testing::WriteFileBytes(root / "core/items.json", "{\"categorizedItems\": [");
    engine::testing::WriteFileBytes(root / "core/enemies.json",
                                    R"({"enemies": [{"enemyType": "Slime", "prefab": "Enemy_Slime"},
                                                    {"enemyType": "Slime"}]})");
    engine::testing::WriteFileBytes(root / "core/players.json", R"({"players": []})");
    // The list is empty, so no entry depends on the item database that fails to load.
    engine::testing::WriteFileBytes(root / "core/loot_tables.json", R"({"lootTables": []})");
    engine::testing::WriteFileBytes(root / "core/tag_colors.json", R"({"tagColors": []})");

    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    auto& data = runtime.CreateGameObject("DataManager").AddComponent<DataManager>();
    DataLoadReport report = data.LoadCoreDatabases(root.Path(), prefabs);

    // The order counts: the error for the items comes before the one for the effects. The size is
    // asserted first because the lines below index into the list.
    ASSERT_EQ(report.errors.size(), 2u);
    EXPECT_TRUE(report.errors[0].starts_with("core/items.json: ")) << report.errors[0];
    EXPECT_EQ(report.errors[1], "core/effects.json: file not found");
    // A failed file leaves the pointer null rather than an empty database, so users of ItemDB have
    // to expect null. An empty list, as in players.json, does give a database.
    EXPECT_EQ(data.ItemDB, nullptr);
    EXPECT_TRUE(data.effectDatabases.empty());
    ASSERT_NE(data.EnemyDB, nullptr);
    ASSERT_NE(data.PlayerDB, nullptr);
    ASSERT_NE(data.LootDB, nullptr);

    // The repeated kind stays in the list and the first entry serves the lookup.
    ASSERT_EQ(report.warnings.size(), 1u);
    ASSERT_EQ(data.EnemyDB->enemies.size(), 2u);
    // The second Slime names no prefab, so the comparison below fails if Initialize lets a later
    // entry replace the first.
    data.EnemyDB->Initialize();
    EXPECT_EQ(data.EnemyDB->GetEnemyByID(static_cast<int>(EnemyType::Slime))->prefab,
              prefabs.Find("Enemy_Slime"));
}

// The first pair of a tag gives its colour; a tag without one is transparent black.
TEST(TagColorMappingTest, TheFirstPairOfATagGivesItsColour) {
    TagColorMapping mapping;
    mapping.tagColors = {{BlessTag::Time, engine::Color{0, 0, 1, 1}},
                         {BlessTag::Time, engine::Color{1, 0, 0, 1}}};
    EXPECT_EQ(mapping.GetColorByTag(BlessTag::Time), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(mapping.GetColorByTag(BlessTag::Joker), (engine::Color{0, 0, 0, 0}));
}

// Each tag's text style takes the colour the board paints it in.
TEST(TagColorMappingTest, EveryTagWithAColourGetsItsTextStyle) {
    TagColorMapping mapping;
    mapping.tagColors = {{BlessTag::Power, engine::Color{1, 0, 0, 1}},
                         {BlessTag::Power, engine::Color{0, 1, 0, 1}},
                         {BlessTag::Chance, engine::Color{0, 0, 1, 1}}};
    engine::ui::TextStyleSheet styles;
    // A style is named after its tag with Style added, as in PowerStyle. The second Power pair
    // must not overwrite the red of the first, and Time, which has no pair, must get no style at
    // all instead of a transparent one.
    RegisterTagTextStyles(mapping, styles);
    ASSERT_NE(styles.Find("PowerStyle"), nullptr);
    EXPECT_EQ(styles.Find("PowerStyle")->color, (engine::Color{1, 0, 0, 1}));
    ASSERT_NE(styles.Find("ChanceStyle"), nullptr);
    EXPECT_EQ(styles.Find("ChanceStyle")->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(styles.Find("TimeStyle"), nullptr);
}

}  // namespace
