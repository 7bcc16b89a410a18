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

// A draw is a point r in [0, total], both ends included: the empty weight first, then each
// entry's weight in list order, the entry after which r falls below 0 winning; r on the very
// top gives nothing.
TEST(LootTableTest, ADrawWalksTheEmptyWeightThenTheEntriesInOrder) {
    LootTable table;
    table.emptyWeight = 30;
    table.dropList = {{NamedItem("A", 1), 25}, {NamedItem("B", 2), 15}};
    struct Case {
        float r;           // the point drawn in [0, 70]
        const char* item;  // null: nothing drops
    };
    const Case cases[] = {
        {0, nullptr}, {29.9f, nullptr}, {30, "A"},     {54.9f, "A"},
        {55, "B"},    {69.9f, "B"},     {70, nullptr},  // the very top: every weight spent, nothing
                                                        // below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        auto script = engine::ScriptedRandomSource::FromValues({c.r / 70});
        engine::ScopedRandomSource scoped(script);
        const Item* drop = table.GetDrop();
        if (c.item) {
            ASSERT_NE(drop, nullptr);
            EXPECT_EQ(drop->name, c.item);
        } else {
            EXPECT_EQ(drop, nullptr);
        }
        EXPECT_EQ(script.Draws(), 1u) << "one draw per drop";
    }
}

TEST(LootTableTest, EmptyOrWeightlessTablesDropNothingWithoutDrawing) {
    struct Case {
        const char* what;
        float emptyWeight;
        float entryWeight;
        bool withEntry;
    };
    const Case cases[] = {
        {"the default empty weight and no entries", 100, 0, false},
        {"a total of 0", 0, 0, true},
        {"a negative total", -2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LootTable table;
        table.emptyWeight = c.emptyWeight;
        if (c.withEntry) table.dropList.push_back({NamedItem("Coin", 1), c.entryWeight});
        auto script = engine::ScriptedRandomSource::FromValues({0.5f});
        engine::ScopedRandomSource scoped(script);
        EXPECT_EQ(table.GetDrop(), nullptr);
        EXPECT_EQ(script.Draws(), 0u);
    }
}

TEST(LootTableTest, TheDefaultsGiveTheItemOnTheUpperHalf) {
    LootTable table;
    table.dropList.push_back({NamedItem("Coin", 1)});
    EXPECT_EQ(table.emptyWeight, 100);
    EXPECT_EQ(table.dropList[0].weight, 100);
    auto low = engine::ScriptedRandomSource::FromValues({0.49f});
    {
        engine::ScopedRandomSource scoped(low);
        EXPECT_EQ(table.GetDrop(), nullptr);
    }
    auto high = engine::ScriptedRandomSource::FromValues({0.51f});
    engine::ScopedRandomSource scoped(high);
    EXPECT_NE(table.GetDrop(), nullptr);
}

// The count is an integer a in [0, total) walked down the entries: with {1: 3, 4: 1} only
// a = 3 reaches the second entry.
TEST(LootTableTest, TheDropCountIsAnIntegerDrawOverTheCountWeights) {
    LootTable table;
    table.dropCountTable = {{1, 3}, {4, 1}};
    for (int a = 0; a < 4; ++a) {
        SCOPED_TRACE(a);
        // Range(0, 4) gives floor(v * 4): the middle of each step.
        auto script = engine::ScriptedRandomSource::FromValues({(a + 0.5f) / 4});
        engine::ScopedRandomSource scoped(script);
        EXPECT_EQ(table.GetRandomDropCount(), a == 3 ? 4 : 1);
    }
    LootTable none;
    EXPECT_EQ(none.GetRandomDropCount(), 0) << "no count table";
    none.dropCountTable = {{2, 0}};
    EXPECT_EQ(none.GetRandomDropCount(), 0) << "a count table weighing nothing";
}

// A chest's roll: the count first, then that many draws, the empty ones left out.
TEST(LootTableTest, RollAndGetDropsDrawsACountThenThatManyDrops) {
    LootTable table;
    table.emptyWeight = 1;
    table.dropList = {{NamedItem("Coin", 1), 1}};
    table.dropCountTable = {{1, 1}, {3, 1}};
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
    countless.dropList = table.dropList;
    auto script = engine::ScriptedRandomSource::FromValues({0.5f});
    engine::ScopedRandomSource scoped(script);
    EXPECT_TRUE(countless.RollAndGetDrops().empty()) << "no count table, no drops";
    EXPECT_EQ(script.Draws(), 0u);
}

}  // namespace
