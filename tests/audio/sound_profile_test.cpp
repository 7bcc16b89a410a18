/*
 * Checks the path from a named sound to an emitter: a SoundProfile finds events by key and holds
 * lifecycle slots, a SoundProfilePlayer plays them, and an AnimationSoundEventDispatcher drives
 * the player from animation events. Most tests fill the fixture's profile, call BuildLookup, then
 * read the null record or LastEmitter(). The last two use the shared AudioContent instead, for the
 * lookup rules of the libraries and for the shipped profiles. No frame runs in these tests, so a
 * started sound stays playing.
 */
#include "audio/sound_profile.h"
#include "audio/animation_sound_event_dispatcher.h"
#include "audio/audio_content.h"
#include "audio/sound_libraries.h"
#include "audio/sound_profile_player.h"
#include "core/data/item.h"
#include "engine/core/game_object.h"
#include "tests/audio/audio_test_support.h"

namespace {

using audio_testing::AudioTest;

class SoundProfileTest : public AudioTest {
  protected:
    SoundProfileTest() {
        Manager();
        profile.name = "Test";
    }
    Audio::SoundEvent Event(const char* key, const char* clip, float blend = 0) {
        Audio::SoundEvent e;
        e.key = key;
        e.clip = Clip(clip);
        e.spatialBlend = blend;
        return e;
    }
    // Each player points at the one fixture profile, which the tests fill and build beforehand.
    Audio::SoundProfilePlayer& Player() {
        auto& object = runtime.CreateGameObject("Thing");
        auto& player = object.AddComponent<Audio::SoundProfilePlayer>();
        player.profile = &profile;
        return player;
    }
    // Takes the last playing child of emitterRoot, or null when none plays. That is the newest
    // sound only because no emitter goes idle in these tests and gets used again out of order.
    engine::AudioSource* LastEmitter() {
        engine::AudioSource* last = nullptr;
        for (size_t i = 0; i < manager->emitterRoot->transform().childCount(); ++i) {
            auto* s = manager->emitterRoot->transform()
                          .GetChild(i)
                          ->gameObject()
                          .GetComponent<engine::AudioSource>();
            if (s && s->isPlaying()) last = s;
        }
        return last;
    }
    Audio::SoundProfile profile;
};

// Keys are trimmed and compared without case: " Hit" and "hit  " both become 'hit', and the first
// wins. A key of blanks alone gets no entry, so asking for blanks fails too.
TEST_F(SoundProfileTest, KeysDifferingInCaseAndBlanksKeepTheFirstWithAWarning) {
    profile.events = {Event(" Hit", "Hit_Player"), Event("hit  ", "Hit_Enemy"),
                      Event("   ", "Step")};
    profile.BuildLookup();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SoundProfile] Duplicate key 'hit' detected in profile 'Test'. The "
                             "first entry is kept."));
    const Audio::SoundEvent* found = nullptr;
    ASSERT_TRUE(profile.TryGetEvent("HIT ", found));
    EXPECT_EQ(found->clip, Clip("Hit_Player"));
    EXPECT_FALSE(profile.TryGetEvent("  ", found));
    EXPECT_EQ(profile.events[0].key, " Hit");  // the event keeps its own key
}

// In a slot with a clip, a volume or pitch of 0 counts as not set and becomes 1, so volume 0
// cannot be used to silence it. Whether a slot has a sound depends on its clip.
TEST_F(SoundProfileTest, SlotsGetTheirDefaultsWhenBuilt) {
    profile.hitSound = {Clip("Hit_Player"), 0, 0};
    profile.deathSound = {nullptr, 0, 0};
    profile.BuildLookup();
    EXPECT_EQ(profile.hitSound.volume, 1);
    EXPECT_EQ(profile.hitSound.pitch, 1);
    EXPECT_EQ(profile.deathSound.volume, 0);  // no clip: untouched
    EXPECT_TRUE(profile.HasHitSound());
    EXPECT_FALSE(profile.HasDeathSound());
}

// The optional has three answers: false gives blend 0, true gives 1, and nullopt leaves the
// event's own blend, here 1. The position is set in each case, even when the sound is flat.
TEST_F(SoundProfileTest, PlayWithForcedSpatialFalsePlaysFlat) {
    profile.events = {Event("Walk", "Step", 1)};
    profile.BuildLookup();
    auto& player = Player();
    struct Case {
        std::optional<bool> force;
        float blend;
    } cases[] = {{false, 0}, {true, 1}, {std::nullopt, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(player.Play("walk", {1, 2, 0}, c.force));
        ASSERT_TRUE(LastEmitter());
        EXPECT_EQ(LastEmitter()->spatialBlend, c.blend);
        EXPECT_EQ(LastEmitter()->transform().position(), (engine::Vec3{1, 2, 0}));
    }
    EXPECT_FALSE(player.Play("Run", {}, std::nullopt));
    EXPECT_TRUE(log.Contains("[SoundProfilePlayer] Key 'Run' not found in profile 'Test'."));
}

// A slot's own group, the last value in its list, beats the player's outputOverride. The move slot
// names no group and so goes out through the music group. The death slot is empty, plays nothing
// and returns false.
TEST_F(SoundProfileTest, ALifecycleClipWithItsOwnGroupPlaysThroughIt) {
    profile.hitSound = {Clip("Hit_Player"), 1, 1, 0, 0, &audio().mixer().interface()};
    profile.moveSound = {Clip("Step"), 1, 1};
    profile.BuildLookup();
    auto& player = Player();
    player.outputOverride = &audio().mixer().music();
    ASSERT_TRUE(player.PlayHitSound());
    EXPECT_EQ(LastEmitter()->outputAudioMixerGroup, &audio().mixer().interface());
    ASSERT_TRUE(player.PlayMoveSound());
    EXPECT_EQ(LastEmitter()->outputAudioMixerGroup, &audio().mixer().music());
    EXPECT_FALSE(player.PlayDeathSound());
}

// The profile has no hit slot, so PlayHit goes by hitFallbackKey, which finds the 'Hit' event
// until the test changes it.
TEST_F(SoundProfileTest, TheDispatcherFallsBackToItsKeysAndStaysSilentWithoutOne) {
    profile.events = {Event("Hit", "Hit_Enemy")};
    profile.BuildLookup();
    auto& player = Player();
    auto& dispatcher = player.gameObject().AddComponent<AnimationSoundEventDispatcher>();
    dispatcher.PlayHit();
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "Hit_Enemy");
    dispatcher.hitFallbackKey = "";
    // Cleared so that the warning count below covers only the second PlayHit.
    log.Clear();
    dispatcher.PlayHit();
    EXPECT_EQ(Plays().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    dispatcher.PlayDeath();  // "Death" is not in the profile: both warn
    EXPECT_TRUE(log.Contains("[SoundProfilePlayer] Key 'Death' not found in profile 'Test'."));
    EXPECT_TRUE(
        log.Contains("[AnimationSoundEventDispatcher] Failed to play sound key 'Death' "
                     "from profile 'Test'."));
}

// The dispatcher uses the player on its parent. The offset lies in the child's space: (0, 1, 0)
// scaled by 2 is (0, 2, 0), and the child's position (1, 0, 0) makes it (1, 2, 0). playSpatial
// brings the blend to 1 although the event has 0.
TEST_F(SoundProfileTest, ASpatialDispatcherPlaysAtItsScaledLocalOffset) {
    profile.events = {Event("Attack", "Swing_Blade")};
    profile.BuildLookup();
    auto& player = Player();
    auto& child = runtime.CreateGameObject("Body", &player.gameObject());
    child.transform().SetLocalScale({2, 2, 1});
    child.transform().SetLocalPosition({1, 0, 0});
    auto& dispatcher = child.AddComponent<AnimationSoundEventDispatcher>();
    dispatcher.playSpatial = true;
    dispatcher.positionOffset = {0, 1, 0};
    dispatcher.PlaySound("Attack");
    ASSERT_TRUE(LastEmitter());
    EXPECT_EQ(LastEmitter()->transform().position(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(LastEmitter()->spatialBlend, 1);
}

// The lid has no player and uses its parent's; Elsewhere has none to use and gets false. The hit
// slot is empty, so the key ChestHit plays Hit_Enemy. The death slot holds WallBreak, so ChestOpen
// and its CoinDrop are passed over.
TEST_F(SoundProfileTest, AnObjectsHitAndDeathPlayItsSlotElseItsKey) {
    profile.events = {Event("ChestHit", "Hit_Enemy"), Event("ChestOpen", "CoinDrop")};
    profile.deathSound = {Clip("WallBreak"), 1, 1};
    profile.BuildLookup();
    auto& player = Player();
    auto& lid = runtime.CreateGameObject("Lid", &player.gameObject());
    EXPECT_TRUE(manager->PlayObjectHitSound(lid, "ChestHit"));
    EXPECT_TRUE(manager->PlayObjectDeathSound(lid, "ChestOpen"));
    EXPECT_FALSE(manager->PlayObjectHitSound(lid, ""));
    auto& elsewhere = runtime.CreateGameObject("Elsewhere");
    EXPECT_FALSE(manager->PlayObjectHitSound(elsewhere, "ChestHit"));
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Hit_Enemy");
    EXPECT_EQ(plays[1].clip, "WallBreak");
}

// The return value says whether the event's name is known. For PlaySound the text is a profile
// key; for PlayClip it names a clip, which need not be in the profile.
TEST_F(SoundProfileTest, TheDispatcherAnswersItsAnimationEvents) {
    profile.events = {Event("Hit", "Hit_Enemy")};
    profile.attackSound = {Clip("Swing_Blade"), 1, 1};
    profile.BuildLookup();
    auto& player = Player();
    auto& dispatcher = player.gameObject().AddComponent<AnimationSoundEventDispatcher>();
    struct Case {
        const char* name;
        const char* text;
        bool known;
        const char* clip;
    } cases[] = {{"PlayAttack", "", true, "Swing_Blade"},
                 {"PlaySound", "hit", true, "Hit_Enemy"},
                 {"PlayClip", "CoinDrop", true, "CoinDrop"},
                 {"OnAttackTiming", "", false, nullptr}};
    for (const Case& c : cases) {
        // The record keeps growing over the cases, so each is measured against the count before
        // it.
        size_t before = Plays().size();
        engine::AnimationEvent event;
        event.name = c.name;
        event.text = c.text;
        EXPECT_EQ(dispatcher.OnAnimationEvent(event), c.known) << c.name;
        if (!c.clip) {
            EXPECT_EQ(Plays().size(), before);
            continue;
        }
        ASSERT_EQ(Plays().size(), before + 1) << c.name;
        EXPECT_EQ(Plays().back().clip, c.clip);
    }
}

// Items as the item rule sees them.
struct Currency : Item {
    CurrencyType type;
    explicit Currency(CurrencyType t) : type(t) { itemCategory = ItemCategory::Currency; }
    std::optional<CurrencyType> CurrencyKind() const override { return type; }
};
// The drop rule tells consumables apart by name, so a name is all a case has to give.
struct Consumable : Item {
    explicit Consumable(const char* n) {
        name = n;
        itemCategory = ItemCategory::Consumable;
    }
};

// Both coins share one drop clip. A name holding both Potion and Bandage counts as a bandage, and
// the Korean word for potion is understood as well. Bread, a bare Item and null fall back to
// ItemDrop.
TEST_F(SoundProfileTest, TheLibrariesLookUpByTheirRules) {
    auto& content = runtime.Service<AudioContent>();
    const Audio::ItemSoundLibrary& items = content.itemSounds;
    Currency gold(CurrencyType::GoldCoin), silver(CurrencyType::SilverCoin);
    Consumable both("PotionBandage"), potion("작은 포션"), plain("Bread");
    Item blessing;
    struct Case {
        const Item* item;
        const char* drop;
    } cases[] = {{&gold, "CoinDrop"},     {&silver, "CoinDrop"}, {&both, "BandageDrop"},
                 {&potion, "PotionDrop"}, {&plain, "ItemDrop"},  {&blessing, "ItemDrop"},
                 {nullptr, "ItemDrop"}};
    for (const Case& c : cases)
        EXPECT_EQ(items.GetItemDropSound(c.item), Clip(c.drop)) << c.drop;
    EXPECT_EQ(items.GetItemPickupSound(&silver), Clip("CoinPickup"));

    // Case does not matter. For a wall the flag picks the break clip over the hit clip, while the
    // skeleton gets its break clip even with false. An unknown name gives null.
    const Audio::ObstacleSoundLibrary& obstacles = content.obstacleSounds;
    EXPECT_EQ(obstacles.GetObstacleSound("WALL", false), Clip("WallHit"));
    EXPECT_EQ(obstacles.GetObstacleSound("Wall", true), Clip("WallBreak"));
    EXPECT_EQ(obstacles.GetObstacleSound("skull", true), Clip("SkeletonBreak"));
    EXPECT_EQ(obstacles.GetObstacleSound("skeleton", false), Clip("SkeletonBreak"));
    EXPECT_EQ(obstacles.GetObstacleSound("barrel", true), nullptr);

    // Ice Nova is found with or without its middle blank and in capitals, but a trailing blank,
    // which profile keys tolerate, makes the lookup fail.
    const Audio::BlessingEffectSoundLibrary& effects = content.blessingEffectSounds;
    EXPECT_EQ(effects.GetBlessingSoundByName("Ice Nova"), Clip("IceNova"));
    EXPECT_EQ(effects.GetBlessingSoundByName("ICENOVA"), Clip("IceNova"));
    EXPECT_EQ(effects.GetBlessingSoundByName("ice nova "), nullptr);
    EXPECT_EQ(effects.GetBlessingEffectSound(BlessEffectType::BlueSuperNova), Clip("IceNova"));
    EXPECT_EQ(effects.GetBlessingEffectSound(BlessEffectType::Total), nullptr);

    const Audio::UISoundLibrary& ui = content.uiSounds;
    EXPECT_EQ(ui.GetUISound(Audio::UIActionType::Click), Clip("UI_Click"));
    EXPECT_EQ(ui.GetUISound(Audio::UIActionType::ToggleUI), Clip("UI_Toggle"));
    EXPECT_EQ(ui.GetUISound(static_cast<Audio::UIActionType>(22)), nullptr);
}

// Ties the profiles in the data folder to the keys listed here, so renaming or dropping one in the
// data shows up as a failure. If loading reports errors, the first is printed.
TEST_F(SoundProfileTest, TheShippedContentLoadsCleanAndHoldsEveryAskedKey) {
    const engine::ContentReport& report =
        runtime.Service<AudioContent>().EnsureLoaded(TESSERA_DATA_DIR);
    EXPECT_TRUE(report.Clean()) << (report.errors.empty() ? "" : report.errors[0]);
    auto& content = runtime.Service<AudioContent>();
    struct Case {
        const char* profile;
        std::vector<const char*> keys;
    } cases[] = {
        {"Warrior", {"Walk", "Attack", "Charge", "Skill", "SkillHit", "Hit", "Death"}},
        {"Mage", {"Walk", "Attack", "Charge", "Skill", "SkillHit"}},
        {"Archer", {"Walk", "Attack", "Charge", "Skill", "SkillHit"}},
        {"Slime", {"Attack", "Hit", "Death"}},
        {"Chest", {"ChestOpen", "ChestHit"}},
        {"Altar", {"TempleBlessSpawn", "BlessTrigger", "BlessActivate", "BlessFloatAway"}},
        {"Blessing", {"BlessAcquire"}},
        {"DroppedItem", {"ItemDrop", "CoinDrop", "KeyDrop", "PickaxeDrop"}},
    };
    for (const Case& c : cases) {
        const Audio::SoundProfile* p = content.FindProfile(c.profile);
        // The assert ends the test before a null p is followed. A missing key only counts as a
        // failure, so one run can list several.
        ASSERT_TRUE(p) << c.profile;
        for (const char* key : c.keys) {
            const Audio::SoundEvent* e = nullptr;
            EXPECT_TRUE(p->TryGetEvent(key, e)) << c.profile << " " << key;
        }
    }
    EXPECT_TRUE(content.FindProfile("Warrior")->HasHitSound());
}

}  // namespace
