/*
 * Checks the two ways into ItemDatabase after Initialize(): by item id across all groups, and by
 * category, where the first group of a category wins. Both are filled from categorizedItems, and
 * the tests also count warnings to tell a tolerated gap in the data from a reported one.
 */
#include "core/data/item_database.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/util/log.h"

namespace {

using engine::LogLevel;

std::shared_ptr<Item> ItemWithId(int id) {
    auto item = std::make_shared<Item>();
    item->itemID = id;
    return item;
}

std::shared_ptr<ItemCategoryGroup> Group(ItemCategory category,
                                         std::vector<std::shared_ptr<Item>> items) {
    return std::make_shared<ItemCategoryGroup>(ItemCategoryGroup{category, std::move(items)});
}

TEST(ItemDatabaseTest, OnlyTheFirstGroupOfACategoryIsFoundByCategoryButEveryItemById) {
    engine::LogCapture log{engine::LogCapture::Silent};
    auto zero = ItemWithId(0);
    auto gold = ItemWithId(1);
    auto silver = ItemWithId(3);
    auto potion = ItemWithId(2001);
    ItemDatabase database;
    // Two groups share Currency on purpose: silver, in the second, can be reached by its id 3 but
    // is not in the list that the category lookup returns.
    database.categorizedItems = {Group(ItemCategory::Currency, {zero, gold}),
                                 Group(ItemCategory::Currency, {silver}),
                                 Group(ItemCategory::Consumable, {potion})};
    database.Initialize();

    EXPECT_EQ(database.GetItemByID(0), nullptr) << "0 is no item, even when one has that id";
    EXPECT_EQ(database.GetItemByID(1), gold.get());
    EXPECT_EQ(database.GetItemByID(3), silver.get()) << "a later group's items by id";
    EXPECT_EQ(database.GetItemByID(42), nullptr);
    const auto& currency = database.GetItemsByCategory(ItemCategory::Currency);
    // Comparing addresses shows that no copy is made, so the returned reference lasts only as long
    // as the group that owns the list.
    EXPECT_EQ(&currency, &database.categorizedItems[0]->items) << "the stored list itself";
    // A category without a group gives an empty list and, as the count of 0 below shows, no
    // warning.
    EXPECT_TRUE(database.GetItemsByCategory(ItemCategory::Material).empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(ItemDatabaseTest, NullGroupsAndItemsAreSkippedWithAWarning) {
    engine::LogCapture log{engine::LogCapture::Silent};
    auto gold = ItemWithId(1);
    ItemDatabase database;
    database.categorizedItems = {nullptr, Group(ItemCategory::Currency, {nullptr, gold})};
    database.Initialize();
    EXPECT_EQ(database.GetItemByID(1), gold.get());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ItemDatabase] 유효하지 않은 ItemCategoryGroup 발견. 건너뜁니다."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ItemDatabase] null 아이템 발견. 건너뜁니다."));
    // One warning for the null group and one for the null item. Gold follows the null in its list
    // and is still found, so a null skips itself and not the rest of the group.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
