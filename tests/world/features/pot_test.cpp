/*
 * Checks what pots and skulls do at the moment they break: which sound they ask for, what they log
 * and what they drop. One hit breaks each feature, and the results are read from the recorded
 * sounds, the captured log and the room's count of spawned items. Sound and loot are tested apart,
 * so that a missing sound service is shown not to hold up the break or its drop.
 */
#include "world/features/pot.h"

#include <gtest/gtest.h>

#include "tests/world/features/feature_test_fixture.h"

namespace {

using world_testing::FeatureTest;

TEST_F(FeatureTest, PotsAndSkullsSoundByKindAndABoxIsAPotNamedBox) {
    struct Case {
        const char* name;
        bool skull;
        const char* sound;
        const char* lastLine;
    };
    // The match on the name is case-sensitive: Prison_Box sounds like a box, while Prison_box
    // falls back to the pot sound. A skull has its own sound and log tag.
    const Case cases[] = {
        {"Prison_Box", false, "box break", "[Pot] Playing Box Break Sound"},
        {"Prison_box", false, "pot break", "[Pot] Playing Pot Break Sound"},
        {"Prison_Pot", false, "pot break", "[Pot] Playing Pot Break Sound"},
        {"Prison_Skull", true, "skeleton break",
         "[Skull] SoundManager found, playing Skeleton Break Sound"},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because the sound list is compared whole and an old log line
        // could satisfy a later check.
        sounds.played.clear();
        log.Clear();
        GridFeature& feature = c.skull ? static_cast<GridFeature&>(Feature<Skull>(x, 1, c.name))
                                       : Feature<Pot>(x, 1, c.name);
        feature.TakeDamage(Hit());
        EXPECT_EQ(sounds.played, std::vector<std::string>{c.sound});
        const std::string tag = c.skull ? "[Skull] " : "[Pot] ";
        EXPECT_TRUE(log.Contains(tag + "BreakObstacle called on " + c.name));
        EXPECT_TRUE(log.Contains(tag + "PlayBreakSound called on " + c.name));
        EXPECT_TRUE(log.Contains(c.lastLine));
        ++x;
    }
}

TEST_F(FeatureTest, WithoutASoundManagerAPotSaysSoAndStillBreaksAndDrops) {
    CoinTable(LootTableID::Destructible_Pot_Common, 1);
    // Removes the sound service before the pot is hit; the sounds reference is dead from here on.
    engine::Destroy(&sounds.gameObject());
    auto& pot = Feature<Pot>(5, 5, "Prison_Pot");
    engine::Ref<Pot> alive(&pot);
    pot.TakeDamage(Hit());
    EXPECT_FALSE(alive);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Pot] SoundManager not found!"));
    EXPECT_EQ(ItemsAt(5, 5), 1u) << "one drop, on the pot's cell";
    EXPECT_EQ(controller.spawnedItemCount(), 1u);
}

TEST_F(FeatureTest, ADropNeedsATableAndAnItemToDrop) {
    // Skulls have no table here; a pot's table that rolls only nothing drops nothing.
    auto empty = std::make_shared<LootTable>();
    empty->tableID = LootTableID::Destructible_Pot_Common;
    empty->emptyWeight = 1;
    // The coin weighs 0 against an empty weight of 1, so a roll has nothing but the empty result
    // to land on.
    empty->dropList.push_back({coin, 0});
    data.LootDB->lootTables.push_back(empty);
    data.LootDB->Initialize();
    Feature<Skull>(1, 1, "Skull").TakeDamage(Hit());
    Feature<Pot>(2, 1, "Pot").TakeDamage(Hit());
    // Three ways to get no drop: the skull's table is missing, which logs a warning, the first
    // pot's table rolls empty, and this pot names no table.
    Feature<Pot>(3, 1, "Pot", [](Pot& p) { p.dropTableID = LootTableID::None; }).TakeDamage(Hit());
    EXPECT_EQ(controller.spawnedItemCount(), 0u);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "LootTableDatabase에서 ID 'Destructible_Skull_Common'를 찾을 수 없습니다."));
}

}  // namespace
