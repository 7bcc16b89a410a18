#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/ai/ai_blackboard.h"
#include "combat/ai/state_machine.h"
#include "combat/enemy/enemy.h"
#include "combat/enemy/hp_bar_behaviour.h"
#include "core/data/data_manager.h"
#include "core/data/enemy_database.h"
#include "core/data/item.h"
#include "core/data/item_database.h"
#include "core/data/loot_table.h"
#include "core/data/loot_table_database.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/save/open_saving.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "tests/combat/support/character_fixture.h"
#include "tests/support/temp_folder.h"
#include "world/items/item_entity.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"

namespace enemy_testing {

using character_testing::FakeSounds;

// Runs queued work in its Update, as a hit landing during a frame does: the death's Die
// trigger then reaches the animator in that same frame.
class InFrame : public engine::Component {
  public:
    std::vector<std::function<void()>> pending;

  protected:
    void Update() override {
        auto work = std::move(pending);
        pending.clear();
        for (auto& step : work)
            step();
    }
};

// Enemies as their templates build them (the character's parts, the blackboard and the AI
// machine, a health bar over them), taken from the pools by kind, with the managers an
// enemy talks to: the save (karma), the data registry (kinds, loot, items), the pools and
// the game flow, whose current room is a fighting room of its own.
//
// Loot: Monster_Common always drops a coin; Destructible_Wall_Common never drops anything.
class EnemyTest : public character_testing::CharacterTest {
  protected:
    static constexpr int kCoinId = 101;

    EnemyTest() {
        engine::Application::Configure(temp.Path());
        save = &OpenSaving(runtime);
        data.EnemyDB = std::make_shared<EnemyDatabase>();
        data.EnemyDB->enemies.reserve(16);
        data.ItemDB = std::make_shared<ItemDatabase>();
        coin = std::make_shared<Item>();
        coin->name = "Coin";
        coin->itemID = kCoinId;
        coin->worldPrefab = &itemRecipe;
        data.ItemDB->categorizedItems.push_back(
            std::make_shared<ItemCategoryGroup>(ItemCategoryGroup{ItemCategory::Currency, {coin}}));
        data.LootDB = std::make_shared<LootTableDatabase>();
        auto always = std::make_shared<LootTable>();
        always->tableID = LootTableID::Monster_Common;
        always->emptyWeight = 0;
        always->dropList = {{coin, 1}};
        auto never = std::make_shared<LootTable>();
        never->tableID = LootTableID::Destructible_Wall_Common;
        never->emptyWeight = 1;
        never->dropList = {{coin, 0}};
        data.LootDB->lootTables = {always, never};
        game.SetCurrentRoom(&room);
        room.Initialize(roomRecord);
    }
    ~EnemyTest() override { engine::Application::Reset(); }

    // A kind of enemy: the template the pools build it from, registered under `type` with
    // `loot` as its table. `Kind` is the enemy class.
    template <class Kind = Enemy>
    const engine::ObjectTemplate& AddKind(
        EnemyType type, const CharacterData& stats = character_testing::TestData(),
        LootTableID loot = LootTableID::Monster_Common, bool corpse = false) {
        const engine::ObjectTemplate& recipe = recipes.emplace_back(
            std::string("Enemy_") + EnumName(type),
            [this, type, stats, corpse](engine::GameObject& root) {
                root.AddComponent<AttributeSystem>();
                root.AddComponent<HealthSystem>().faction = Faction::Neutral;
                root.AddComponent<ConditionHandler>();
                root.AddComponent<CharacterMove>();
                root.AddComponent<character_testing::FakeAttacks>();
                root.AddComponent<engine::BoxCollider2D>();
                root.AddComponent<FakeSounds>();
                root.AddComponent<AIBlackboard>();
                root.AddComponent<StateMachine>();
                Kind& enemy = root.AddComponent<Kind>();
                enemy.enemyType = type;
                enemy.isRemainCorpse = corpse;
                enemy.remainCorpseColor = kCorpseColor;
                enemy.SetData(stats);
                engine::GameObject& sprite = runtime.CreateGameObject("Sprite", &root);
                sprite.AddComponent<engine::SpriteRenderer>("Hero");
                sprite.AddComponent<engine::Animator>(controller);
                sprite.AddComponent<AnimationFlagReceiver>();
                runtime.CreateGameObject("Shadow", &root);
                engine::GameObject& bar = runtime.CreateGameObject("HpBar", &root);
                bar.AddComponent<HpBarBehaviour>();
                for (const char* part : {"Frame", "Back", "BarBack", "Bar"}) {
                    engine::GameObject& child = runtime.CreateGameObject(part, &bar);
                    child.AddComponent<engine::SpriteRenderer>("UI_Bar").SetSize({0.8f, 0.1f});
                }
            });
        EnemyData& entry = data.EnemyDB->enemies.emplace_back();
        entry.enemyType = type;
        entry.prefab = &recipe;
        entry.dropTableID = loot;
        data.EnemyDB->Initialize();
        return recipe;
    }

    // An enemy of a registered kind from the pools, initialized on (x, y); null when its
    // set-up failed.
    template <class Kind = Enemy>
    Kind* Take(EnemyType type, int x, int y) {
        engine::GameObject* object =
            pools.Get<EnemyData>(int(type), engine::Vec3(float(x), float(y), 0), 0);
        Kind* enemy = object ? object->GetComponent<Kind>() : nullptr;
        if (!enemy || !enemy->Initialize(At(x, y))) return nullptr;
        return enemy;
    }
    // One of the room's own, as the fight start makes it: counted, with its kind's record.
    template <class Kind = Enemy>
    Kind* TakeForRoom(EnemyType type, int x, int y) {
        Kind* enemy = Take<Kind>(type, x, y);
        if (!enemy) return nullptr;
        enemy->MarkRoomSpawned(*data.EnemyDB->GetEnemyByID(int(type)));
        room.RegisterSpawnedEnemy(enemy);
        return enemy;
    }

    // Every enemy of the class now in play (active), in creation order.
    template <class Kind = Enemy>
    std::vector<Kind*> InPlay() {
        std::vector<Kind*> out;
        for (Kind* enemy : runtime.FindObjectsByType<Kind>())
            if (!enemy->isDie()) out.push_back(enemy);
        return out;
    }
    // The coins lying in the world.
    std::vector<ItemEntity*> Drops() { return runtime.FindObjectsByType<ItemEntity>(); }

    static DamageInfo Hit(int amount) {
        DamageInfo info;
        info.DamageAmount = amount;
        return info;
    }
    static void Kill(Character& c) { c.healthSystem()->TakeDamage(Hit(c.healthSystem()->MaxHp())); }
    // `work` inside the next frame's Update step; the frame is run.
    void DuringFrame(std::function<void()> work) {
        inFrame.pending.push_back(std::move(work));
        runtime.RunFrame();
    }
    void KillInFrame(Character& c) {
        DuringFrame([&c] { Kill(c); });
    }

    static constexpr engine::Color kCorpseColor{0.25f, 0.25f, 0.25f, 1};

    SaveLoadDataManager* save = nullptr;
    DataManager& data = runtime.CreateGameObject("DataManager").AddComponent<DataManager>();
    ObjectPoolManager& pools =
        runtime.CreateGameObject("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    Room roomRecord{{0, 0}, RoomType::CombatNoSecret, 20, 0, 0};
    RoomController& room = runtime.CreateGameObject("Room").AddComponent<RoomController>();
    engine::ObjectTemplate itemRecipe{"Item_Common", [](engine::GameObject& root) {
                                          root.AddComponent<engine::SpriteRenderer>("Item");
                                          root.AddComponent<ItemEntity>();
                                      }};
    InFrame& inFrame = runtime.CreateGameObject("InFrame").AddComponent<InFrame>();
    std::shared_ptr<Item> coin;
    std::deque<engine::ObjectTemplate> recipes;
};

}  // namespace enemy_testing
