#include "core/data/loot_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/util/random.h"

namespace {

std::shared_ptr<Item> NamedItem(const std::string& name, int id) {
    auto item = std::make_shared<Item>();
    item->name = name;
    item->itemID = id;
    return item;
}

// A roll is a point r in [0, total]: the empty weight first, then each entry's weight in
// list order, the entry at which r falls below 0 winning.
TEST(LootTableTest, OneRollWalksTheEmptyWeightThenTheEntriesInOrder) {
    LootTable table;
    table.emptyWeight = 2;
    table.drops = {{NamedItem("Coin", 1), 1}, {NamedItem("Key", 2), 1}};
    struct Case {
        float value;       // scripted draw in [0, 1]; r = value x total (4)
        const char* item;  // null: nothing drops
    };
    const Case cases[] = {
        {0.0f, nullptr},   // r 0: inside the empty weight
        {0.49f, nullptr},  // r 1.96
        {0.5f, "Coin"},    // r 2: 0 left, the first entry takes it to -1
        {0.74f, "Coin"},   // r 2.96
        {0.75f, "Key"},    // r 3: exactly the first entry's weight is not below 0 after it
        {0.99f, "Key"},   {1.0f, nullptr},  // r 4: nothing falls below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto script = engine::ScriptedRandomSource::FromValues({c.value});
        engine::ScopedRandomSource scoped(script);
        const Item* drop = table.GetDrop();
        if (c.item) {
            ASSERT_NE(drop, nullptr);
            EXPECT_EQ(drop->name, c.item);
        } else {
            EXPECT_EQ(drop, nullptr);
        }
        EXPECT_EQ(script.Draws(), 1u) << "one roll per drop";
    }
}

TEST(LootTableTest, EmptyOrWeightlessTablesDropNothingWithoutRolling) {
    struct Case {
        const char* what;
        float emptyWeight;
        float entryWeight;
        bool withEntry;
    };
    const Case cases[] = {
        {"no entries, only an empty weight", 5, 0, false},
        {"a total of 0", 0, 0, true},
        {"a negative total", -2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LootTable table;
        table.emptyWeight = c.emptyWeight;
        if (c.withEntry) table.drops.push_back({NamedItem("Coin", 1), c.entryWeight});
        auto script = engine::ScriptedRandomSource::FromValues({0.5f});
        engine::ScopedRandomSource scoped(script);
        EXPECT_EQ(table.GetDrop(), nullptr);
        EXPECT_EQ(script.Draws(), 0u);
    }
}

// A chest's roll: the count first (by weight, over the count table), then that many single
// drops, the empty ones left out.
TEST(LootTableTest, RollAndGetDropsDrawsACountThenThatManyDrops) {
    LootTable table;
    table.emptyWeight = 1;
    table.drops = {{NamedItem("Coin", 1), 1}};
    table.dropCounts = {{1, 1}, {3, 1}};
    struct Case {
        const char* what;
        std::vector<float> script;  // the count's draw, then one per drop
        size_t drops;
    };
    const Case cases[] = {
        {"the first count", {0.25f, 0.9f}, 1},
        {"the second count, one empty draw", {0.75f, 0.9f, 0.1f, 0.9f}, 2},
        {"the top of the count range", {1.0f, 0.9f, 0.9f, 0.9f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto script = engine::ScriptedRandomSource::FromValues(c.script);
        engine::ScopedRandomSource scoped(script);
        std::vector<const Item*> drops = table.RollAndGetDrops();
        EXPECT_EQ(drops.size(), c.drops);
        for (const Item* drop : drops)
            EXPECT_EQ(drop->name, "Coin");
        EXPECT_EQ(script.Draws(), c.script.size());
    }

    LootTable countless;
    countless.drops = table.drops;
    auto script = engine::ScriptedRandomSource::FromValues({0.5f});
    engine::ScopedRandomSource scoped(script);
    EXPECT_TRUE(countless.RollAndGetDrops().empty()) << "no count table, no drops";
    EXPECT_EQ(script.Draws(), 0u);
}

}  // namespace
