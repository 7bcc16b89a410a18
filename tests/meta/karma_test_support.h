/*
 * Shared groundwork for tests that need karma: a recording item manager, fixed base stats, short
 * makers for catalog entries and a fixture with a running KarmaManager. The fixture opens the save
 * first, then sets ladder and catalog, and only then initializes the manager. Tests edit the
 * catalog through the shared pointer that the manager also holds, and call Reindex after changing
 * its lists.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/stats/attribute_system.h"
#include "combat/stats/character_base_stats.h"
#include "core/services/game_services.h"
#include "meta/karma/karma_manager.h"
#include "tests/core/save/save_test_support.h"

namespace karma_test {

// The run inventory as the grant handlers see it: every addition noted.
struct FakeItems : engine::Component, IItemManager {
    std::vector<std::string> added;
    // Registers this object as the item manager, so rewards reach it without being handed a
    // reference. A component that registers later takes over, as a test with its own subclass
    // relies on.
    void Awake() override { GameServices::Current().Provide<IItemManager>(*this, *this); }
    void FireAllChangedEvents() override {}
    int Pickaxes() const override { return 0; }
    // Keys and pickaxes never run out here, whatever amount is asked for, and their use leaves no
    // note.
    bool UseKey(int) override { return true; }
    bool UsePickaxe(int) override { return true; }
    void AddGold(int amount) override { added.push_back("gold " + std::to_string(amount)); }
    void AddKeys(int amount) override { added.push_back("keys " + std::to_string(amount)); }
    void AddPickaxes(int amount) override { added.push_back("pickaxes " + std::to_string(amount)); }
};

// Every base stat 10.
struct TenEverywhere : ICharacterBaseStats {
    float BaseMaxHp() const override { return 10; }
    float BaseEnergy() const override { return 10; }
    float BaseDefenceRate() const override { return 10; }
    float BaseAttackDamage() const override { return 10; }
    float BaseMoveSpeed() const override { return 10; }
    float BaseCriticalRate() const override { return 10; }
    float BaseCriticalDamage() const override { return 10; }
    float BaseAttackSpeed() const override { return 10; }
};

// Fields not set here keep the defaults of PermanentEntry, such as exponential pricing from a base
// cost of 50. A test that needs a cheap entry must lower baseCost.
inline std::shared_ptr<PermanentEntry> Permanent(std::string id, std::string statId) {
    auto entry = std::make_shared<PermanentEntry>();
    entry->id = std::move(id);
    entry->statId = std::move(statId);
    return entry;
}

inline std::shared_ptr<GrantEntry> Grant(std::string id, int cost, int quantity) {
    auto entry = std::make_shared<GrantEntry>();
    entry->id = std::move(id);
    entry->cost = cost;
    entry->defaultQuantity = quantity;
    return entry;
}

// The manager over an opened save in a temporary folder, with the ladder [5, 0, -3, 8]
// (5, 1, 1, 8 points, then 1000 a grade) and an empty catalog.
class KarmaManagerTest : public save_test::SaveManagerTest {
  protected:
    // The members below, including the manager component, already exist when this body runs. The
    // listener is added after Initialize, so events starts without any notice from the start-up.
    KarmaManagerTest() {
        save.InitializeFromLocal();
        karma.SetGradeTable(KarmaGradeTable{{5, 0, -3, 8}});
        karma.shopCatalog = catalog;
        karma.Initialize(false, true);
        karma.OnKarmaChanged.Add(
            [this](int points) { events.push_back("karma " + std::to_string(points)); });
    }

    SaveLoadDataManager::RunRuntime& run() { return save.Runtime(); }
    MetaSave& meta() { return *save.Meta(); }
    void SetPoints(int points) {
        // Writes the total straight into the run save, past the manager; NormalizeKarma then has
        // to work on the new value. A total of 14, for example, pays 5 + 1 + 1 and leaves 7 of the
        // 8 points for the next grade, so the grade is 3.
        run().karmaPoints = points;
        karma.NormalizeKarma(false, false);
    }
    void Reindex() { karma.Initialize(false, false); }

    std::shared_ptr<KarmaShopCatalog> catalog = std::make_shared<KarmaShopCatalog>();
    KarmaManager& karma = runtime.CreateGameObject("KarmaManager").AddComponent<KarmaManager>();
    FakeItems& items = runtime.CreateGameObject("Items").AddComponent<FakeItems>();
    std::vector<std::string> events;
};

}  // namespace karma_test
