/*
 * Exercises ObjectPoolManager from hand-out to return and clean-up. A pool is identified by the
 * address of its template, which each instance carries in a PoolKeyHolder so that Return can find
 * the way back. Get takes either a template or a record type with an id, and either a world
 * position or a parent transform; the form decides the placement and, for an unknown template,
 * where the new pool goes. Lookups by id go through the databases in data, which FillRegistry sets
 * up for the tests that need them. Failures show as a null result and a log line, so many tests
 * check both.
 */
#include "core/pool/object_pool_manager.h"

#include <gtest/gtest.h>

#include "core/data/loot_table.h"
#include "core/pool/pool_key_holder.h"
#include "pool_test_support.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vec3;
using pool_testing::MakeEffect;
using pool_testing::MakeItem;
using pool_testing::RecordingSound;

class ObjectPoolManagerTest : public ::testing::Test, protected pool_testing::PoolFixture {
  protected:
    // These objects serve as pool keys by address, so the tests pass pointers to these same
    // members throughout; an equal copy would count as a different template.
    engine::ObjectTemplate spark = Plain("Spark");
    engine::ObjectTemplate slime = Plain("Enemy_Slime");
    engine::ObjectTemplate warrior = Plain("Player_Warrior");
    engine::ObjectTemplate dropped = Plain("Item_Common");
    engine::ObjectTemplate heal = Plain("Effect_Heal");

    GameObject* Folder(const char* name) const { return pools.gameObject().FindChild(name); }
    static PoolKeyHolder* Holder(GameObject* object) {
        return object ? object->GetComponent<PoolKeyHolder>() : nullptr;
    }

    // Items, the Player effect category, one enemy and one player, as the boot would set them.
    void FillRegistry() {
        data.ItemDB = std::make_shared<ItemDatabase>();
        data.ItemDB->commonItemObjectPrefab = &dropped;
        data.ItemDB->categorizedItems.push_back(std::make_shared<ItemCategoryGroup>(
            ItemCategoryGroup{ItemCategory::Currency, {MakeItem(1, nullptr)}}));
        auto playerEffects = std::make_shared<BaseEffectDatabase>();
        // Both effects share one template, but only 1005 has a sound. The null entry between them
        // stands for an empty slot, which initialization and lookup must step over.
        playerEffects->effects = {MakeEffect(1005, &heal, "SFX_Heal"), nullptr,
                                  MakeEffect(1006, &heal)};
        data.effectDatabases.push_back({EffectCategory::Player, playerEffects});
        data.EnemyDB = std::make_shared<EnemyDatabase>();
        EnemyData slimeData;
        slimeData.enemyType = EnemyType::Slime;
        slimeData.prefab = &slime;
        data.EnemyDB->enemies.push_back(slimeData);
        data.PlayerDB = std::make_shared<PlayerDatabase>();
        PlayerData warriorData;
        warriorData.playerType = PlayerType::Warrior;
        warriorData.prefab = &warrior;
        data.PlayerDB->players.push_back(warriorData);
        // Comes last, when the databases are filled, so that the records can be found by id.
        data.DataCachingStart();
    }
};

TEST_F(ObjectPoolManagerTest, InitializeMakesOnePoolPerKnownTemplateInItsFolder) {
    FillRegistry();
    // The same template for a second enemy kind still gets one pool, in the first folder.
    EnemyData bat;
    bat.enemyType = EnemyType::Bat;
    bat.prefab = &heal;
    data.EnemyDB->enemies.push_back(bat);

    pools.Initialize();

    EXPECT_TRUE(pools.IsInitialized);
    ASSERT_NE(Folder("Items"), nullptr);
    ASSERT_NE(Folder("Effects"), nullptr);
    ASSERT_NE(Folder("Characters"), nullptr);
    EXPECT_EQ(pools.PoolParentOf(&dropped), Folder("Items")->FindChild("Item_Common_Pool"));
    EXPECT_EQ(pools.PoolParentOf(&heal), Folder("Effects")->FindChild("Effect_Heal_Pool"));
    EXPECT_EQ(pools.PoolParentOf(&slime), Folder("Characters")->FindChild("Enemy_Slime_Pool"));
    EXPECT_EQ(pools.PoolParentOf(&warrior), Folder("Characters")->FindChild("Player_Warrior_Pool"));
    // Ids 1005 and 1006 use the same template, so the two records lead to a single pool.
    EXPECT_EQ(Folder("Effects")->children().size(), 1u);
    // Effects are registered before characters, so the template shared with the bat stays in the
    // first folder and is not pooled again.
    EXPECT_EQ(Folder("Characters")->FindChild("Effect_Heal_Pool"), nullptr);
    // Zero, not empty: the pool exists, but initialization creates no instances in advance.
    EXPECT_EQ(pools.IdleCount(&heal), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
}

// The position form puts a new pool directly under the manager and leaves the instance under its
// pool parent. The parent form puts the pool in the Effects folder and hangs the instance on the
// given transform.
TEST_F(ObjectPoolManagerTest, FirstGetOfAnUnknownTemplateMakesItsPoolByTheForm) {
    GameObject& holder = runtime.CreateGameObject("Canvas");

    GameObject* placed = pools.Get(&spark, Vec3{3, 4, 0}, 90);
    GameObject* attached = pools.Get(&slime, &holder.transform());

    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(pools.PoolParentOf(&spark)->parent(), &pools.gameObject());
    EXPECT_EQ(placed->parent(), pools.PoolParentOf(&spark));
    EXPECT_EQ(pools.PoolParentOf(&spark)->name(), "Spark_Pool");
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(pools.PoolParentOf(&slime)->parent(), Folder("Effects"));
    EXPECT_EQ(attached->parent(), &holder);
}

// Idle instances form a queue: first is returned before second and is handed out before it. Both
// gets at the start find nothing idle, so they create two separate objects.
TEST_F(ObjectPoolManagerTest, InstancesAreNamedAsTheTemplateAndReusedOldestFirst) {
    GameObject* first = pools.Get(&spark, Vec3{}, 0);
    GameObject* second = pools.Get(&spark, Vec3{}, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "Spark");
    EXPECT_EQ(second->name(), "Spark");
    EXPECT_EQ(Holder(first)->PrefabKey, &spark);

    pools.Return(first);
    pools.Return(second);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), pools.PoolParentOf(&spark));
    EXPECT_EQ(pools.IdleCount(&spark), 2u);

    EXPECT_EQ(pools.Get(&spark, Vec3{}, 0), first);
    EXPECT_EQ(pools.Get(&spark, Vec3{}, 0), second);
    EXPECT_EQ(pools.IdleCount(&spark), 0u);
    // Reuse must not add another holder, or the instance would gather one more key with each
    // hand-out.
    EXPECT_EQ(Holder(first)->gameObject().GetComponents<PoolKeyHolder>().size(), 1u);
}

TEST_F(ObjectPoolManagerTest, HandOutsArePlacedByTheirForm) {
    GameObject& holder = runtime.CreateGameObject("Anchor");
    // The anchor is moved and turned so that local and world values differ; with an anchor at the
    // origin, a mix-up of the two would go unnoticed.
    holder.transform().SetPosition({10, 20, 0});
    holder.transform().SetLocalRotation(30);

    GameObject* placed = pools.Get(&spark, Vec3{1, 2, 0}, 45);
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->activeInHierarchy());
    EXPECT_EQ(placed->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(placed->transform().rotation(), 45);

    // A reused instance that was moved, turned and scaled while out comes back at the
    // parent's origin, unturned, at scale one.
    placed->transform().SetLocalScale({3, 3, 1});
    pools.Return(placed);
    GameObject* attached = pools.Get(&spark, &holder.transform());
    ASSERT_EQ(attached, placed);
    EXPECT_EQ(attached->parent(), &holder);
    EXPECT_EQ(attached->transform().localPosition(), (Vec3{}));
    EXPECT_FLOAT_EQ(attached->transform().localRotation(), 0);
    EXPECT_EQ(attached->transform().localScale(), Vec3::One());
    EXPECT_TRUE(attached->activeInHierarchy());

    // Returning keeps the world placement under the pool parent.
    pools.Return(attached);
    // The anchor's position is still there after the return, so idle instances may sit anywhere in
    // the world. The next Get has to set the placement anew.
    EXPECT_EQ(attached->transform().position(), (Vec3{10, 20, 0}));
}

TEST_F(ObjectPoolManagerTest, NullTemplatesGiveNothing) {
    EXPECT_EQ(pools.Get(nullptr, Vec3{}, 0), nullptr);
    // Checked between the two calls because the forms differ: a null template is silent in the
    // position form and logs an error in the parent form.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(pools.Get(nullptr, &pools.transform()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI Prefab이 null입니다."));
}

TEST_F(ObjectPoolManagerTest, EffectsByIdNeedACategoryWithADatabase) {
    FillRegistry();

    EXPECT_EQ(pools.Get<Effect>(1005, Vec3{}, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Effect를 가져오려면 반드시 'EffectCategory'를 전달해야 합니다."));
    EXPECT_EQ(pools.Get<Effect>(1005, &pools.transform()), nullptr);
    // One error for each form, since both refuse an effect id that comes without a category.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    // Only the Player category has a database here, so Enemy fails even though 1005 exists under
    // Player.
    EXPECT_EQ(pools.Get<Effect>(1005, Vec3{}, 0, EffectCategory::Enemy), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "타입 'Effect'에서 ID '1005'를 찾을 수 없습니다."));

    // A known category without that id: the database's warning, then the pools' error.
    log.Clear();
    EXPECT_EQ(pools.Get<Effect>(4242, Vec3{}, 0, EffectCategory::Player), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "EffectDatabase에서 ID '4242'에 해당하는 이펙트를 찾을 수 없습니다."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "타입 'Effect'에서 ID '4242'를 찾을 수 없습니다."));

    // 1006 sits behind the null entry in the effect list, so finding it also shows that the lookup
    // gets past that slot.
    GameObject* effect = pools.Get<Effect>(1006, &pools.transform(), EffectCategory::Player);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), "Effect_Heal");
}

TEST_F(ObjectPoolManagerTest, AnEffectsSoundPlaysOncePerHandOutEvenWhenReused) {
    FillRegistry();
    RecordingSound sound;

    // Without a registered player the sound is skipped and the effect still comes.
    GameObject* silent = pools.Get<Effect>(1005, Vec3{}, 0, EffectCategory::Player);
    ASSERT_NE(silent, nullptr);
    pools.Return(silent);

    struct SoundOwner : engine::Component {};
    auto& soundOwner = runtime.CreateGameObject("SoundManager").AddComponent<SoundOwner>();
    // The sound player is registered together with a component that owns the registration, hence
    // the otherwise empty SoundOwner.
    GameServices::Current().Provide<ISoundManager>(sound, soundOwner);
    GameObject* first = pools.Get<Effect>(1005, Vec3{}, 0, EffectCategory::Player);
    EXPECT_EQ(first, silent);
    pools.Return(first);
    GameObject* again = pools.Get<Effect>(1005, &pools.transform(), EffectCategory::Player);
    EXPECT_EQ(again, first);
    // The sound belongs to the record, not to the template: 1006 uses the same template as 1005
    // and stays silent.
    pools.Get<Effect>(1006, Vec3{}, 0, EffectCategory::Player);  // no clip: no sound

    // Three hand-outs follow the registration, and the two of id 1005 account for both sounds. The
    // earlier silent one is not made up for later.
    ASSERT_EQ(sound.played.size(), 2u);
    EXPECT_EQ(sound.played[0], (std::pair<std::string, float>{"SFX_Heal", 1.0f}));
    EXPECT_EQ(sound.played[1], sound.played[0]);
    // sound is a local of this test, so its registration is removed before it goes out of scope.
    GameServices::Current().Withdraw<ISoundManager>(sound);
    EXPECT_EQ(Neighbour<ISoundManager>(), nullptr);
}

// The enum value serves as the id, so Slime appears as '3' in the message below. With a parent
// transform the same id counts as not found, although the position form has just delivered it.
TEST_F(ObjectPoolManagerTest, CharactersAreTakenByIdOnlyInThePositionForm) {
    FillRegistry();

    GameObject* enemy = pools.Get<EnemyData>(static_cast<int>(EnemyType::Slime), Vec3{2, 0, 0}, 0);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->name(), "Enemy_Slime");
    EXPECT_EQ(enemy->parent(), pools.PoolParentOf(&slime));
    GameObject* player = pools.Get<PlayerData>(static_cast<int>(PlayerType::Warrior), Vec3{}, 0);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Player_Warrior");

    EXPECT_EQ(pools.Get<EnemyData>(static_cast<int>(EnemyType::Slime), &pools.transform()),
              nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "타입 'EnemyData'에서 ID '3'를 찾을 수 없습니다."));
    EXPECT_EQ(pools.Get<PlayerData>(0, &pools.transform()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "타입 'PlayerData'에서 ID '0'를 찾을 수 없습니다."));
    // A type that is not pooled by id finds nothing either.
    EXPECT_EQ(pools.Get<LootTable>(1, Vec3{}, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "타입 'LootTable'에서 ID '1'를 찾을 수 없습니다."));
}

TEST_F(ObjectPoolManagerTest, RecordsWithoutATemplateAreReported) {
    FillRegistry();
    EnemyData bare;
    bare.enemyType = EnemyType::Bat;
    data.EnemyDB->enemies.push_back(bare);
    // Run again after the push so that the new record is known by id. The expected message is then
    // the one for a missing prefab, not the one for an unknown id.
    data.EnemyDB->Initialize();

    EXPECT_EQ(pools.Get<EnemyData>(1, Vec3{}, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ID '1'를 가진 'EnemyData' 데이터에 프리팹이 할당되지 않았습니다."));

    // An item without its own template drops as the common one; without that either, the
    // item says so before the pools do.
    GameObject* coin = pools.Get<Item>(1, Vec3{}, 0);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "Item_Common");
    // The pool for the common template still exists at this point, yet the next Get fails: the
    // template is worked out from the record on each call. Two errors follow, first the item's own
    // and then the pools'.
    data.ItemDB->commonItemObjectPrefab = nullptr;
    EXPECT_EQ(pools.Get<Item>(1, &pools.transform()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Item 'Item1'에 worldPrefab이 없고, 공용 프리팹도 찾을 수 없습니다."));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "ID '1'를 가진 'Item' 데이터에 프리팹이 할당되지 않았습니다."));
    EXPECT_EQ(pools.Get<Item>(77, Vec3{}, 0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "타입 'Item'에서 ID '77'를 찾을 수 없습니다."));
}

TEST_F(ObjectPoolManagerTest, ObjectsThatCannotGoBackAreDestroyedWithAWarning) {
    GameObject& stranger = runtime.CreateGameObject("Stranger");
    pools.Return(&stranger);
    EXPECT_FALSE(stranger.alive());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "'Stranger'은(는) 풀링된 오브젝트가 아니므로 파괴합니다."));

    // A key of a template whose pool was cleared away.
    GameObject* orphan = pools.Get(&spark, Vec3{}, 0);
    ASSERT_NE(orphan, nullptr);
    // A position hand-out lives under its pool parent and would be destroyed along with it.
    // Detaching it first leaves a live object whose key no longer leads to a pool.
    orphan->transform().SetParent(nullptr);
    pools.ClearAll();
    EXPECT_TRUE(orphan->alive());
    pools.Return(orphan);
    EXPECT_FALSE(orphan->alive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Spark'에 해당하는 풀이 존재하지 않습니다."));
}

// If the second Return queued the instance again, it would sit in the pool twice, and the two gets
// below would both receive it.
TEST_F(ObjectPoolManagerTest, ASecondReturnIsIgnoredSoNoInstanceIsHandedOutTwice) {
    GameObject* first = pools.Get(&spark, Vec3{}, 0);
    pools.Return(first);
    pools.Return(first);

    EXPECT_TRUE(first->alive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "'Spark'은(는) 이미 풀에 반환된 오브젝트이므로 무시합니다."));
    EXPECT_EQ(pools.IdleCount(&spark), 1u);
    GameObject* a = pools.Get(&spark, Vec3{}, 0);
    GameObject* b = pools.Get(&spark, Vec3{}, 0);
    EXPECT_EQ(a, first);
    EXPECT_NE(b, first);
}

// Builds room > decor > enemy > nested, with sleeping directly under room. This covers a pooled
// root, a plain object in between, a pooled object inside another pooled one, and an inactive one.
TEST_F(ObjectPoolManagerTest, ReturnAllInTakesBackEveryPooledObjectUnderTheRoot) {
    engine::ObjectTemplate roomTemplate = Plain("Room");
    GameObject* room = pools.Get(&roomTemplate, Vec3{}, 0);  // the root counts too
    GameObject& decor = runtime.CreateGameObject("Decor", room);
    GameObject* enemy = pools.Get(&slime, &decor.transform());
    GameObject* sleeping = pools.Get(&spark, &room->transform());
    sleeping->SetActive(false);
    GameObject* nested = pools.Get(&spark, &enemy->transform());

    pools.ReturnAllIn(&room->transform());

    EXPECT_EQ(pools.IdleCount(&roomTemplate), 1u);
    EXPECT_EQ(pools.IdleCount(&slime), 1u);
    // Counts sleeping and nested, so the search also reaches inactive objects and those below
    // another pooled object.
    EXPECT_EQ(pools.IdleCount(&spark), 2u);
    for (GameObject* object : {room, enemy, sleeping, nested}) {
        EXPECT_TRUE(object->alive());
        EXPECT_FALSE(object->activeSelf());
    }
    // Nested has left the enemy. Had it stayed attached, the next hand-out of that enemy would
    // have brought it along.
    EXPECT_EQ(nested->parent(), pools.PoolParentOf(&spark));
    EXPECT_EQ(enemy->parent(), pools.PoolParentOf(&slime));
    // Objects that are not pooled stay where they are.
    EXPECT_TRUE(decor.alive());
    EXPECT_EQ(decor.parent(), room);
    // A warning here would mean that some object was returned twice or had no pool to go to.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(ObjectPoolManagerTest, ClearAllDestroysThePoolsButNotTheInstancesOut) {
    FillRegistry();
    GameObject& elsewhere = runtime.CreateGameObject("Elsewhere");
    GameObject* idle = pools.Get(&spark, Vec3{}, 0);
    // Attached outside the pool's hierarchy, which is why it survives ClearAll while idle, parked
    // under the pool parent, does not.
    GameObject* out = pools.Get(&spark, &elsewhere.transform());
    pools.Return(idle);
    // Held as Ref because it compares equal to null once its object is destroyed, which is what
    // the checks after ClearAll rely on.
    engine::Ref<GameObject> sparkPool(pools.PoolParentOf(&spark));
    engine::Ref<GameObject> slimePool(pools.PoolParentOf(&slime));

    pools.ClearAll();

    EXPECT_FALSE(pools.IsInitialized);
    EXPECT_FALSE(idle->alive());
    EXPECT_TRUE(out->alive());
    EXPECT_TRUE(sparkPool == nullptr);
    EXPECT_TRUE(slimePool == nullptr);
    // An empty result means there is no pool at all, as opposed to 0 for a pool with nothing idle.
    EXPECT_FALSE(pools.IdleCount(&spark).has_value());

    // The next use builds the known pools again.
    GameObject* enemy = pools.Get<EnemyData>(static_cast<int>(EnemyType::Slime), Vec3{}, 0);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(pools.PoolParentOf(&slime)->parent(), Folder("Characters"));
}

TEST_F(ObjectPoolManagerTest, FoldersAreRecreatedWhenDestroyed) {
    // The folder is already there before the first Get, so the test can remove it and see what the
    // next hand-out does.
    engine::Ref<GameObject> effects(Folder("Effects"));
    ASSERT_TRUE(effects);
    runtime.Destroy(*effects);
    // The parent form is used on purpose, because it places a new pool in the Effects folder and
    // so needs that folder back.
    pools.Get(&spark, &pools.transform());
    ASSERT_TRUE(pools.effectParent);
    EXPECT_EQ(pools.effectParent->name(), "Effects");
    EXPECT_EQ(pools.PoolParentOf(&spark)->parent(), pools.effectParent.get());
}

}  // namespace
