/*
 * Tests effects that react to what happens in play: a shield gain, a fatal hit, a kill, a normal
 * hit, a cleansed slot or a room entry. A test confirms one blessing onto slot 0, raises the event
 * by hand or through the health system, and reads the outcome from health, conditions, board or
 * map. State that must outlast a rebuild lives in the blessing instance, the run's save or a
 * delayed action, not in the live effect, which the holder replaces. That is why many tests
 * rebuild or reload halfway and then look the effect up again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blessings/effects/input_buffs.h"
#include "blessings/effects/reaction_effects.h"
#include "blessings/items/consumable_item.h"
#include "blessings/items/star_dust_item.h"
#include "combat/attacks/attack_system.h"
#include "combat/character/item_character_hooks.h"
#include "combat/conditions/active_condition.h"
#include "combat/enemy/enemy.h"
#include "combat/health/health_system.h"
#include "core/flow/game_manager.h"
#include "core/pool/object_pool_manager.h"
#include "engine/core/object_template.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/random.h"
#include "tests/blessings/bless/bless_fixture.h"
#include "world/items/item_entity.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"

namespace {

using bless_testing::MakeBless;
using bless_testing::Values;

// The player with the real attack system, so the effects hear its hit events.
class ReactionEffectsTest : public bless_testing::BlessTest {
  protected:
    ReactionEffectsTest() : BlessTest(true) {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // doesn't allow.
        EXPECT_TRUE(player->PlayerInitializeFromRuntime(At(1, 1)));
    }

    // One blessing of `kind` holding `tag`, confirmed onto slot 0; its live effect.
    template <class E>
    E* Hold(std::shared_ptr<Bless> asset, BlessTag tag, float custom = 0) {
        Register(asset);
        // Kept in the fixture so that a test can read the instance's tags, grades and custom state
        // after the confirmation.
        copy = Copy(asset, tag, custom);
        Confirm(copy, 0);
        return Live<E>();
    }
    // Looks up the effect now in place. A pointer obtained earlier is stale once the holder has
    // rebuilt its effects. The result is null when there is no effect or the last one is of
    // another type.
    template <class E>
    E* Live() {
        return holder->activeEffects().empty()
                   ? nullptr
                   : dynamic_cast<E*>(holder->activeEffects().back().get());
    }
    AttackSystem& PlayerAttackSystem() {
        return *dynamic_cast<AttackSystem*>(player->attackSystem());
    }
    HealthSystem& Health() { return *player->healthSystem(); }
    // Deals damage through the health system itself, so shield and fatal-damage handling take part
    // but no attack event is raised.
    void Hit(int amount) {
        DamageInfo hit;
        hit.DamageAmount = amount;
        Health().TakeDamage(hit);
    }
    // An enemy on (x, y), with the fake attack system the fixture gives other characters.
    Character& SpawnEnemy(int x, int y) {
        // The flag is read while the character is being spawned, so it is switched back at once
        // for characters spawned later.
        realAttackSystem = false;
        Character& enemy = Spawn<Enemy>(x, y);
        realAttackSystem = true;
        return enemy;
    }

    std::shared_ptr<BlessInstance> copy;
};

TEST_F(ReactionEffectsTest, BloodPackTurnsAShieldPotionIntoAMaxHealthRaiseOfTheRun) {
    Hold<ActiveBloodPackEffect>(MakeBless(600, "BloodPackBuff", {Values(BlessTag::Chance, {1})}),
                                BlessTag::Chance);
    Hit(2);
    ASSERT_EQ(Health().CurrentHp(), 8);
    const int shield = Health().CurrentShield();
    ConsumableItem potion;
    potion.effectType = ConsumableEffectType::RestoreShield;
    potion.amount = 3;
    potion.OnPickup(*player, {1, 1, 0});
    // The potion's 3 goes to the maximum, 10 + 3 = 13, and heals the same amount, 8 + 3 = 11.
    EXPECT_EQ(Health().MaxHp(), 13);
    EXPECT_EQ(Health().CurrentHp(), 11) << "healed by up to the shield amount";
    EXPECT_EQ(Health().CurrentShield(), shield) << "no shield gained";
    EXPECT_EQ(save.GetPlayerRuntime(PlayerIndex::Player1).maxHpBonus, 3);

    // The bonus is stored in the run's data, so neither the rebuild nor the respawn may add it a
    // second time or lose it.
    holder->ReapplyAllBuffs();
    ASSERT_TRUE(player->PlayerInitializeFromRuntime(At(1, 1)));  // a respawn
    EXPECT_EQ(Health().MaxHp(), 13) << "the raise belongs to the run";
}

TEST_F(ReactionEffectsTest, BloodPackWithoutItsRollKeepsTheShield) {
    // The chance test is strict: a draw equal to the chance fails, so the shield is gained as
    // usual and the maximum stays at 10.
    auto source = engine::ScriptedRandomSource::FromValues({0.5f});
    engine::ScopedRandomSource scope(source);
    Hold<ActiveBloodPackEffect>(MakeBless(600, "BloodPackBuff", {Values(BlessTag::Chance, {0.5f})}),
                                BlessTag::Chance);
    const int shield = Health().CurrentShield();
    Health().RestoreShield(2);
    EXPECT_EQ(Health().CurrentShield(), shield + 2) << "0.5 is not below 0.5";
    EXPECT_EQ(Health().MaxHp(), 10);
}

TEST_F(ReactionEffectsTest, ShamanCharmCheatsOneDeathAndStaysSpentAfterASaveReload) {
    auto asset = MakeBless(601, "ShamanCharmBuff", {Values(BlessTag::Power, {1})});
    // The default is set to a full charge on purpose of the reload below: a spent charm must come
    // back with its saved 0 and not with this 1.
    asset->defaultCustomStateValue = 1;
    auto* effect = Hold<ActiveShamanCharmEffect>(asset, BlessTag::Power, 1);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->hasCharge());
    std::vector<std::string> icons;
    // Notes the icon shown at each activation; the handler captures a local and is removed before
    // the test goes on.
    auto id =
        events.OnBlessingEffectActivated.Add([&](const std::string& i) { icons.push_back(i); });
    Health().RestoreShield(2);
    const int shield = Health().CurrentShield();
    // The veto as the fatal hit asks it: health 1, the shield kept.
    EXPECT_EQ(Health().OnFatalDamage.Invoke(DamageInfo{}), true);
    EXPECT_EQ(Health().CurrentHp(), 1);
    EXPECT_EQ(Health().CurrentShield(), shield);
    EXPECT_EQ(icons, std::vector<std::string>{"Icon601"});
    // The charge is held in the instance's custom state, which is what the save carries over.
    EXPECT_EQ(copy->customStateValue(), 0);
    events.OnBlessingEffectActivated.Remove(id);

    // Writes the checkpoint, reads it back into the runtime data, then restores the blessings and
    // after them the board. The effects are created anew, so the charm is looked up again rather
    // than reached through the old pointer.
    save.SaveCheckpoint(SaveMode::RuntimeAlways, true);
    save.LoadSaveIntoRuntime();
    blesses.LoadFromRuntime(*player);
    bingo.LoadFromRuntime(*player);
    auto* restored = Live<ActiveShamanCharmEffect>();
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(restored->hasCharge());
    Hit(50);
    EXPECT_EQ(Health().CurrentHp(), 0) << "the next fatal hit kills";
}

TEST_F(ReactionEffectsTest, ShamanCharmsFatalHitLeavesOneHealth) {
    auto asset = MakeBless(601, "ShamanCharmBuff", {Values(BlessTag::Power, {1})});
    Hold<ActiveShamanCharmEffect>(asset, BlessTag::Power, 1);
    // The same veto as above, this time reached through real damage: 50 far exceeds the player's
    // health, yet 1 is left.
    Hit(50);
    EXPECT_EQ(Health().CurrentHp(), 1);
    EXPECT_EQ(copy->customStateValue(), 0);
    RunUntil(Now() + 3);  // past any invincibility after the hit
    Hit(50);
    EXPECT_EQ(Health().CurrentHp(), 0) << "the charge is spent";
}

TEST_F(ReactionEffectsTest, VampiricFangsHealAtTheThresholdOfKillsByAnyAttack) {
    auto* effect = Hold<ActiveVampiricFangsEffect>(
        MakeBless(602, "VampiricFangsBuff", {Values(BlessTag::Scale, {3})}), BlessTag::Scale);
    ASSERT_NE(effect, nullptr);
    Hit(4);
    Character& enemy = SpawnEnemy(3, 1);
    HealthSystem& target = *enemy.healthSystem();
    struct Step {
        bool dead;   // the target is not hittable after the hit
        int count;   // the counter afterwards
        int health;  // the player's health afterwards
    };
    // With a threshold of 3, a hit on a living target counts nothing, the first two kills count 1
    // and 2, and the third heals 6 to 7 and sets the counter back to 0. The fourth kill starts the
    // next round at 1.
    const Step steps[] = {{false, 0, 6}, {true, 1, 6}, {true, 2, 6}, {true, 0, 7}, {true, 1, 7}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        // The target's health is set before the event, as the effect judges a kill by the target's
        // state when the hit is reported. One enemy can therefore serve for all the kills.
        target.SetCurrentHealth(s.dead ? 0 : 5, 0);
        // Every attack's hit counts, not only the normal attack's.
        PlayerAttackSystem().onAttackHit.Invoke(target, DamageInfo{});
        EXPECT_EQ(copy->customStateValue(), s.count) << i;
        EXPECT_EQ(Health().CurrentHp(), s.health) << i;
    }
    // The log shows the count before it is reset, so 3 / 3 appears although the counter read above
    // is already 0.
    EXPECT_TRUE(log.Contains("[흡혈 송곳니] 킬 카운트: 3 / 3"));
    EXPECT_TRUE(log.Contains("[흡혈 송곳니] 조건 달성! 체력을 1 회복합니다."));
    holder->ReapplyAllBuffs();
    // The new effect takes its count from the instance's custom state; a count kept in the effect
    // alone would be 0 here.
    EXPECT_EQ(Live<ActiveVampiricFangsEffect>()->killCount(), 1) << "kept through a rebuild";
}

TEST_F(ReactionEffectsTest, IgnitionFiresOnNormalHitsAtTheTimeGrade) {
    auto buff = std::make_shared<IgnitionBuff>();
    auto burn = std::make_shared<ConditionData>();
    burn->name = "Ignition_Burn";
    burn->behaviorType = EffectBehaviorType::DamageOverTime;
    burn->statusTypeToApply = StatusType::Burn;
    burn->valuesByGrade = {0.3f, 0.4f, 0.5f};
    buff->conditionData = burn;
    buff->kind = "IgnitionBuff";
    // Both Chance values are 1, so ignition is certain at either grade and the test can
    // concentrate on the grade handed to the burn.
    buff->possibleConditions = {Values(BlessTag::Chance, {1, 1}), Values(BlessTag::Time, {0.5f})};
    auto asset = MakeBless(603, "IgnitionBuff", {});
    asset->buffEffect = buff;
    Register(asset);
    copy = Copy(asset, BlessTag::Time);
    // Raising just the held tag separates the two grades: a burn created with the Chance grade
    // would get 0 instead of 1.
    copy->AddBonusGradeForTag(BlessTag::Time, 1);  // Time grade 1, Chance grade 0
    Confirm(copy, 0);
    Character& enemy = SpawnEnemy(3, 1);
    ConditionHandler& burning = *enemy.conditionHandler();

    // This is the event for hits by any attack, which Vampiric Fangs use; ignition must listen to
    // the normal attack's event instead.
    PlayerAttackSystem().onAttackHit.Invoke(*enemy.healthSystem(), DamageInfo{});
    EXPECT_TRUE(burning.activeEffects().empty()) << "not from other attacks' hits";
    std::vector<std::string> icons;
    auto id =
        events.OnBlessingEffectActivated.Add([&](const std::string& i) { icons.push_back(i); });
    PlayerAttackSystem().onNormalAttackHit.Invoke(*enemy.healthSystem(), DamageInfo{});
    ASSERT_EQ(burning.activeEffects().size(), 1u);
    EXPECT_EQ(burning.activeEffects()[0]->Grade(), copy->GetGradeForTag(BlessTag::Time));
    EXPECT_EQ(icons.size(), 1u);
    // A second ignition must renew the burn that is already there, so the number of active
    // conditions stays at one.
    PlayerAttackSystem().onNormalAttackHit.Invoke(*enemy.healthSystem(), DamageInfo{});
    EXPECT_EQ(burning.activeEffects().size(), 1u) << "re-ignited, not ignited twice";

    // Not on the player's own side.
    PlayerAttackSystem().onNormalAttackHit.Invoke(Health(), DamageInfo{});
    EXPECT_TRUE(player->conditionHandler()->activeEffects().empty() ||
                player->conditionHandler()->activeEffects()[0]->Data().name != "Ignition_Burn");
    events.OnBlessingEffectActivated.Remove(id);
}

TEST_F(ReactionEffectsTest, IgnitionRollsOncePerNormalHitWhateverTheRebuildsAndNotAfterItsCleanUp) {
    auto buff = std::make_shared<IgnitionBuff>();
    buff->kind = "IgnitionBuff";
    // An empty condition is enough, because the chance of 0 means it is not applied.
    buff->conditionData = std::make_shared<ConditionData>();
    buff->possibleConditions = {Values(BlessTag::Chance, {0})};
    auto asset = MakeBless(603, "IgnitionBuff", {});
    asset->buffEffect = buff;
    Hold<ActiveIgnitionEffect>(asset, BlessTag::Chance);
    // After three rebuilds, effects that had not unsubscribed would all answer the hit, giving
    // four draws instead of one.
    for (int i = 0; i < 3; ++i)
        holder->ReapplyAllBuffs();
    RunFrames(1);
    Character& enemy = SpawnEnemy(3, 1);
    // Installed after the set-up, so the draw counter sees just the rolls made by the hits below.
    auto source = engine::ScriptedRandomSource::FromValues({0.5f, 0.5f, 0.5f});
    engine::ScopedRandomSource scope(source);
    PlayerAttackSystem().onNormalAttackHit.Invoke(*enemy.healthSystem(), DamageInfo{});
    EXPECT_EQ(source.Draws(), 1u);
    holder->ClearAllArtifacts(false);
    PlayerAttackSystem().onNormalAttackHit.Invoke(*enemy.healthSystem(), DamageInfo{});
    EXPECT_EQ(source.Draws(), 1u) << "no roll once cleaned up";
}

TEST_F(ReactionEffectsTest, JokerTurnsToOblivionOnItsOwnCleanseOnly) {
    // Three Power blessings share the joker's row; the joker's own tag completes nothing.
    std::vector<std::shared_ptr<BlessInstance>> row;
    for (int slot = 1; slot < 4; ++slot) {
        auto axe = Register(
            MakeBless(610 + slot, "DoubleAxeBuff", {Values(BlessTag::Power, {0.1f, 0.2f})}));
        row.push_back(Copy(axe, BlessTag::Power));
        Confirm(row.back(), slot);
    }
    Hold<ActiveJokerEffect>(MakeBless(604, "JokerBuff", {Values(BlessTag::Joker, {1})}),
                            BlessTag::Joker);
    // With three Power blessings beside it the joker's row is full, yet a Joker tag doesn't match
    // them.
    EXPECT_TRUE(bingo.completedLines.empty());
    // A second real player shows that the effect compares the event's player with its own holder
    // and doesn't accept just anyone of that type.
    Player& stranger = Spawn<Player>(3, 1, character_testing::TestData(), Faction::Player);
    events.OnCursedSlotCleansed.Invoke(stranger, 0);
    EXPECT_EQ(copy->ActiveTags(), std::set<BlessTag>{BlessTag::Joker});

    // The cleanse changes the tag and updates the board, which in turn replaces the joker effect
    // while its own event is being handled.
    events.OnCursedSlotCleansed.Invoke(*player, 0);
    EXPECT_EQ(copy->ActiveTags(), std::set<BlessTag>{BlessTag::Oblivion});
    EXPECT_TRUE(log.Contains("[조커] 효과 발동! 태그를 'Oblivion'으로 변경합니다."));
    ASSERT_NE(Live<ActiveJokerEffect>(), nullptr) << "the board update made a new joker";
    EXPECT_EQ(bingo.completedLines.size(), 1u) << "as Oblivion it completes the row";
    // The completed row adds one bonus grade to each member, from 0 to 1.
    for (const auto& member : row)
        EXPECT_EQ(member->GetGradeForTag(BlessTag::Power), 1);

    // The new joker reacts to the next cleanse: it applies the board again.
    int boardUpdates = 0;
    // Subscribed after the first cleanse, so it counts the second alone. A first joker still
    // listening would bring the count above 1.
    auto id = events.OnBoardUpdated.Add([&](const BlessBoard&) { ++boardUpdates; });
    events.OnCursedSlotCleansed.Invoke(*player, 0);
    EXPECT_EQ(boardUpdates, 1);
    events.OnBoardUpdated.Remove(id);
}

// Star dust with two rooms on the map (the first owns row 0, the second row 1, where the player
// stands on (1, 1)), the star item (3007) in the item database and the pools that drop it.
class StarDustTest : public ReactionEffectsTest {
  protected:
    StarDustTest() {
        InstallItemCharacterHooks();
        star = std::make_shared<StarDustItem>();
        star->itemID = StarDustBuff::kStarDustItemID;
        star->name = "StarDust";
        // The item refers to the template in this fixture, from which the dropped star is built.
        star->worldPrefab = &itemRecipe;
        data.ItemDB->categorizedItems[0]->items.push_back(star);
        // Initialize runs after the item is added, so that the lookup by ID includes it.
        data.ItemDB->Initialize();
        for (int x = 0; x < 5; ++x) {
            first.RegisterGridTile(At(x, 0)->gridTile());
            second.RegisterGridTile(At(x, 1)->gridTile());
        }
    }

    // The game flow's entry into `room`, whose record is `entered`.
    void Enter(RoomController& room, Room& entered) {
        // The record and the current room are set before the event, so its listeners already see
        // the room being entered.
        room.roomData = &entered;
        game.SetCurrentRoom(&room);
        events.OnRoomEnter.Invoke(&entered);
    }
    // The dropped items on the map's cells.
    std::vector<ItemEntity*> Stars() {
        // Collects the items through the covers of the 5 by 3 cells, so a star counts once it is
        // attached to a cell.
        std::vector<ItemEntity*> out;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                for (GridCover* cover : At(x, y)->gridCovers())
                    if (auto* item = dynamic_cast<ItemEntity*>(cover)) out.push_back(item);
        return out;
    }
    ActiveStarDustEffect* HoldStarDust() {
        return Hold<ActiveStarDustEffect>(
            MakeBless(605, "StarDustBuff", {Values(BlessTag::Time, {3.5f})}), BlessTag::Time);
    }

    engine::ObjectTemplate itemRecipe{
        "Item_Star", [this](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider2D>().size = {0.6f, 0.6f};
            root.AddComponent<ItemEntity>();
            runtime.CreateGameObject("Sprite", &root).AddComponent<engine::SpriteRenderer>();
        }};
    std::shared_ptr<StarDustItem> star;
    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    ObjectPoolManager& pools = runtime.CreateGameObject("Pools").AddComponent<ObjectPoolManager>();
    RoomController& first = runtime.CreateGameObject("First").AddComponent<RoomController>();
    RoomController& second = runtime.CreateGameObject("Second").AddComponent<RoomController>();
    Room firstRoom{{0, 0}, RoomType::CombatNoSecret, 20, 0, 0};
    Room secondRoom{{0, 0}, RoomType::CombatNoSecret, 20, 0, 0};
};

TEST_F(StarDustTest, ASecondEntryMovesTheStarToTheLastRoomWithTheBlessingsDuration) {
    ASSERT_NE(HoldStarDust(), nullptr);
    const double start = Now();
    Enter(first, firstRoom);
    // A star lands 5 s after the entry, so the first would be due at 5 s. Entering again at 2 s
    // cancels it and starts a new wait until 7 s, which the checks at 6.5 and 7.1 s enclose.
    RunUntil(start + 2);
    Enter(second, secondRoom);
    RunUntil(start + 6.5);
    EXPECT_TRUE(Stars().empty()) << "the first entry's star is cancelled";
    RunUntil(start + 7.1);
    std::vector<ItemEntity*> stars = Stars();
    ASSERT_EQ(stars.size(), 1u);
    ItemEntity& landed = *stars[0];
    EXPECT_EQ(landed.itemData(), star.get());
    EXPECT_EQ(landed.carriedDuration(), 3.5f);
    ASSERT_NE(landed.thisGrid(), nullptr);
    EXPECT_EQ(landed.thisGrid()->y(), 1) << "a cell of the room entered last";
    EXPECT_NE(landed.thisGrid()->x(), 1) << "not the player's cell";
    EXPECT_EQ(second.spawnedItemCount(), 1u);
    EXPECT_EQ(first.spawnedItemCount(), 0u);
    // The longer duration travels with the dropped entity. Writing it into the item would change
    // each later star, as the item is shared.
    EXPECT_EQ(star->invincibilityDuration, 2) << "the shared item keeps its own";

    // Picked up by the player: the blessing's duration.
    RunUntil(Now() + 0.6);
    landed.BeCollected(*player);
    EXPECT_TRUE(Health().IsImmortal());
    // At 3.3 s the item's own 2 s would be over, so the protection must come from the carried 3.5
    // s; at 3.7 s it has ended.
    RunUntil(Now() + 3.3);
    EXPECT_TRUE(Health().IsImmortal());
    RunUntil(Now() + 0.4);
    EXPECT_FALSE(Health().IsImmortal());
}

TEST_F(StarDustTest, APendingStarOutlivesARebuildButNotALeftRoom) {
    ASSERT_NE(HoldStarDust(), nullptr);
    const double start = Now();
    Enter(second, secondRoom);
    // The wait begun by the old effect has to go on by itself. A star cancelled with that effect
    // would be missing here, and one scheduled by the rebuild as well would make two.
    holder->ReapplyAllBuffs();  // the new effect waits for the next entry
    RunUntil(start + 5.1);
    EXPECT_EQ(Stars().size(), 1u) << "the star due in this room still lands";

    // Gone from the room before the star is due (no entry event, as a side trip): nothing.
    Enter(second, secondRoom);
    RunUntil(Now() + 1);
    // The room changes after 1 s without an entry event, so nothing cancels the wait. The room has
    // to be checked when the star falls due, which the next wait runs past.
    game.SetCurrentRoom(&first);
    RunUntil(Now() + 4.5);
    // The one item counted is the star that landed earlier in this test.
    EXPECT_EQ(second.spawnedItemCount(), 1u);
    EXPECT_EQ(first.spawnedItemCount(), 0u);
}

TEST_F(StarDustTest, AMissingItemIsLoggedAndARoomWithoutAFreeCellGetsNoStar) {
    auto* effect = HoldStarDust();
    ASSERT_NE(effect, nullptr);
    // Every cell of the first room taken.
    for (int x = 0; x < 5; ++x)
        SpawnEnemy(x, 0);
    Enter(first, firstRoom);
    RunUntil(Now() + 5.2);
    EXPECT_TRUE(Stars().empty());

    std::erase_if(data.ItemDB->categorizedItems[0]->items,
                  [](const auto& item) { return item->itemID == StarDustBuff::kStarDustItemID; });
    // Builds the lookup again, so the removed star can't be found through its ID any more.
    data.ItemDB->Initialize();
    // This room has free cells, unlike the first, so the missing star is due to the missing item.
    Enter(second, secondRoom);
    RunUntil(Now() + 5.2);
    EXPECT_TRUE(Stars().empty());
    EXPECT_TRUE(log.Contains("[별똥별] ItemDatabase에 ID가 3007인 아이템이 없습니다!"));
}

TEST_F(StarDustTest, AReusedStarGrantsTheItemsOwnDuration) {
    ItemEntity& entity = *runtime.Instantiate(itemRecipe, {}).GetComponent<ItemEntity>();
    entity.SetItemData(*star, nullptr, {3, 1, 0});
    // The 9 s must be dropped when the entity is given its item data anew, or a pooled star would
    // pass an old duration on to its next use.
    entity.CarryDuration(9);
    entity.SetItemData(*star, nullptr, {3, 1, 0});  // taken again, as a chest's drop
    EXPECT_EQ(entity.carriedDuration(), std::nullopt);
    RunUntil(Now() + 0.6);
    Character& enemy = SpawnEnemy(4, 2);
    entity.BeCollected(enemy);
    const double start = Now();
    EXPECT_TRUE(enemy.healthSystem()->IsImmortal());
    // Just past the item's 2 s; a leftover duration of 9 s would still protect the enemy here.
    RunUntil(start + 2.1);
    EXPECT_FALSE(enemy.healthSystem()->IsImmortal()) << "the item's 2 s";

    // An enemy collecting a carried star gets the carried duration too.
    ItemEntity& other = *runtime.Instantiate(itemRecipe, {}).GetComponent<ItemEntity>();
    other.SetItemData(*star, nullptr, {3, 1, 0});
    // Set after SetItemData, which clears the carried value. The checks at 3.9 and 4.1 s enclose
    // the 4 s, twice the item's own duration.
    other.CarryDuration(4);
    RunUntil(Now() + 0.6);
    other.BeCollected(enemy);
    const double again = Now();
    RunUntil(again + 3.9);
    EXPECT_TRUE(enemy.healthSystem()->IsImmortal());
    RunUntil(again + 4.1);
    EXPECT_FALSE(enemy.healthSystem()->IsImmortal());
}

}  // namespace
