/*
 * Builds the room that feature tests run in and replaces the item, sound and message services with
 * recorders the tests can inspect. The fakes register themselves with the current game services
 * when they wake, so features reach them by the ordinary service lookup. Setup order matters: the
 * fakes and the coin exist before the constructor body runs, component types are registered before
 * the coin's template names one, and both databases are in place before the data is started. Tests
 * then add features and loot tables, deal hits, and read back the recorded sounds, messages,
 * remaining pickaxes and items on a cell.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/item.h"
#include "core/data/item_database.h"
#include "core/data/loot_table.h"
#include "core/data/loot_table_database.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/transform.h"
#include "tests/world/tiles/tile_test_fixture.h"
#include "world/features/chest.h"
#include "world/features/grid_attachment.h"
#include "world/features/pot.h"
#include "world/features/structural_link.h"
#include "world/features/wall.h"
#include "world/items/item_entity.h"

namespace world_testing {

// The run inventory as the features see it.
struct FakeItems : engine::Component, IItemManager {
    int keys = 0;
    int pickaxes = 0;
    void Awake() override { GameServices::Current().Provide<IItemManager>(*this, *this); }
    void FireAllChangedEvents() override {}
    int Pickaxes() const override { return pickaxes; }
    bool UseKey(int amount) override { return Spend(keys, amount); }
    bool UsePickaxe(int amount) override { return Spend(pickaxes, amount); }
    // Spends all of the amount or none of it. With a count of 1, asking for 2 returns false and
    // leaves 1; asking for 1 returns true and leaves 0. A zero or negative amount succeeds without
    // changing the count, so it can't add to it.
    static bool Spend(int& count, int amount) {
        if (amount <= 0) return true;
        if (count < amount) return false;
        count -= amount;
        return true;
    }
};

// The sounds the features ask for, by name.
struct FakeSounds : engine::Component, ISoundManager {
    std::vector<std::string> played;
    void Awake() override { GameServices::Current().Provide<ISoundManager>(*this, *this); }
    void PlayDefaultBGM() override {}
    void PlayBlessingBGM() override {}
    void PlayShopBGM() override {}
    void PlayPotRoomBGM() override {}
    // Effects played by key leave no trace in the list, so tests comparing the whole list see just
    // the wall, pot, box, skeleton and object sounds below.
    void PlaySFX(const std::string&, float) override {}
    void PlayGameOverBGM() override {}
    void PlayWallHitSound(engine::Vec3, float) override { played.push_back("wall hit"); }
    void PlayWallBreakSound(engine::Vec3, float) override { played.push_back("wall break"); }
    void PlayPotBreakSound(engine::Vec3, float) override { played.push_back("pot break"); }
    void PlayBoxBreakSound(engine::Vec3, float) override { played.push_back("box break"); }
    void PlaySkeletonBreakSound(engine::Vec3, float) override {
        played.push_back("skeleton break");
    }
    // Records both the object's name and the fallback key, then reports success, which tells the
    // caller that the object had a sound of its own.
    bool PlayObjectHitSound(engine::GameObject& object, const std::string& key) override {
        played.push_back(object.name() + " hit, else " + key);
        return true;
    }
    bool PlayObjectDeathSound(engine::GameObject& object, const std::string& key) override {
        played.push_back(object.name() + " death, else " + key);
        return true;
    }
};

// Checks each message as it arrives and keeps its key. A missing anchor, another colour or an
// explicit offset fails whichever test is running, even one that doesn't look at messages.
struct FakeMessages : engine::Component, IInGameMessageManager {
    std::vector<std::string> shown;
    void Awake() override { GameServices::Current().Provide<IInGameMessageManager>(*this, *this); }
    void ShowLocalizedMessage(const std::string& key, engine::Transform* anchor,
                              std::optional<engine::Color> color,
                              std::optional<engine::Vec3> offset) override {
        EXPECT_NE(anchor, nullptr);
        EXPECT_EQ(color, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
        EXPECT_FALSE(offset.has_value());
        shown.push_back(key);
    }
};

// An open 12 x 12 room on the map with the item, sound and message layers faked, and one
// droppable item (id 1) whose world object is a plain ItemEntity.
class FeatureTest : public TileTest {
  protected:
    // Member initialisers run before this body, so the coin and the three fakes already exist
    // here. The strings registered are the type names used in the JSON templates.
    FeatureTest() {
        engine::ComponentFactory& factory = prefabs.factory();
        factory.Register<Wall>("Wall");
        factory.Register<WallHP>("WallHP");
        factory.Register<Skull>("Skull");
        factory.Register<ChestController>("ChestController");
        factory.Register<StructuralLink>("StructuralLink");
        factory.Register<ItemEntity>("ItemEntity");
        BuildOpen(12, 12);
        coin->itemID = 1;
        coin->name = "Coin";
        coin->worldPrefab = WithComponents("Item_Coin", R"({"type": "ItemEntity"})");
        data.ItemDB = std::make_shared<ItemDatabase>();
        // The coin sits in a category group because the database is filled by category; both
        // databases must be set before StartData below.
        data.ItemDB->categorizedItems.push_back(
            std::make_shared<ItemCategoryGroup>(ItemCategoryGroup{ItemCategory::Currency, {coin}}));
        data.LootDB = std::make_shared<LootTableDatabase>();
        StartData();
    }

    // A table of `drops` coins per roll (GetDrop always gives one coin).
    void CoinTable(LootTableID id, int drops) {
        auto table = std::make_shared<LootTable>();
        table->tableID = id;
        table->emptyWeight = 0;
        table->dropList.push_back({coin, 1});
        table->dropCountTable.push_back({drops, 1});
        data.LootDB->lootTables.push_back(table);
        data.LootDB->Initialize();
    }

    // T on cell (x, y) as a child of the room, its fields set before it wakes (as a
    // template's are), registered with the room.
    template <class T>
    T& Feature(int x, int y, const std::string& name = "feature",
               const std::function<void(T&)>& setUp = {}) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        // Kept inactive while the component is added and set up; otherwise it would wake with
        // default values, and a durability set by setUp would come too late.
        object.SetActive(false);
        object.transform().SetParent(&controller.transform(), false);
        object.transform().SetPosition(engine::Vec3(float(x), float(y), 0));
        T& feature = object.AddComponent<T>();
        if (setUp) setUp(feature);
        object.SetActive(true);
        // Cell first, then room: Initialize ties the feature to its cell, and registration puts it
        // in the list that a break later removes it from.
        feature.Initialize(At(x, y));
        controller.RegisterGridFeature(&feature);
        return feature;
    }

    // Items lying on cell (x, y).
    size_t ItemsAt(int x, int y) {
        // Counts covers by their dynamic type, so other covers on the same cell are ignored.
        size_t n = 0;
        for (GridCover* cover : At(x, y)->gridCovers())
            if (dynamic_cast<ItemEntity*>(cover)) ++n;
        return n;
    }

    // A plain hit: apart from the amount, the fields keep their defaults, and tests switch on
    // flags such as IsCritical or DestroyWall themselves.
    static DamageInfo Hit(int amount = 1) {
        DamageInfo info;
        info.DamageAmount = amount;
        return info;
    }

    std::shared_ptr<Item> coin = std::make_shared<Item>();
    // The runtime owns these objects and the references merely point at them. A test that destroys
    // one, say to run without sound, must not use its reference afterwards.
    FakeItems& items = runtime.CreateGameObject("items").AddComponent<FakeItems>();
    FakeSounds& sounds = runtime.CreateGameObject("sounds").AddComponent<FakeSounds>();
    FakeMessages& messages = runtime.CreateGameObject("messages").AddComponent<FakeMessages>();
};

}  // namespace world_testing
