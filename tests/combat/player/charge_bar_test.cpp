/*
 * Drives the charge bar in two ways: through a player's press, cast and release, frame by frame,
 * and directly through the controller's own calls. The fixture hangs a bar and a ready effect on a
 * spawned player, and its helpers read the renderers, so the stored fill and the visible picture
 * are checked against each other. The last test leaves that hand-built setup and loads the shipped
 * content, where component kinds have to be registered before the templates are loaded and
 * instantiated.
 */
#include "combat/player/charge_bar_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/combat_components.h"
#include "combat/combat_content_loader.h"
#include "combat/player/player_archer.h"
#include "combat/player/player_warrior.h"
#include "core/data/prefab_library.h"
#include "engine/core/application.h"
#include "engine/render/sprite_renderer.h"
#include "tests/combat/player/player_fixture.h"
#include "tests/support/audio_stand_ins.h"
#include "tests/support/item_kind_stand_ins.h"
#include "world/world_components.h"

namespace {

using character_testing::kFrame;
using player_testing::PlayerTest;

// A player with a bar over it and a charge-ready effect template.
class ChargeBarTest : public PlayerTest {
  protected:
    ChargeBarTest() {
        SpawnPlayer();
        engine::GameObject& holder = runtime.CreateGameObject("ChargeBar", &player->gameObject());
        bar = &holder.AddComponent<ChargeBarController>();
        player->SetChargeBar(bar, bar);
        // The member initialisers, `readyFx` among them, run before this body, so its address can
        // be handed out here.
        player->chargeReadyFxPrefab = &readyFx;
    }

    bool Shown() const { return bar->backRenderer()->isVisible(); }
    // A hidden fill counts as width 0, so the comparison at progress 0 holds whether the renderer
    // is switched off or merely has no width.
    float FillWidth() const {
        return bar->fillRenderer()->isVisible() ? bar->fillRenderer()->size().x : 0.f;
    }
    bool ReadyFxShown() const {
        engine::GameObject* fx = player->chargeReadyFxInstance();
        return fx && fx->activeInHierarchy();
    }

    engine::ObjectTemplate readyFx{"FX_ChargePoint", [](engine::GameObject& root) {
                                       root.AddComponent<engine::SpriteRenderer>("FX_ChargePoint");
                                   }};
    ChargeBarController* bar = nullptr;
};

// The press at 1.0 becomes a cast on the first frame at or after 1.2 s; the bar fills over
// the 0.5 s of charge the skill needs.
TEST_F(ChargeBarTest, TheFillFollowsTheChargeAndTheReleaseHidesTheBar) {
    EXPECT_FALSE(Shown()) << "hidden until a cast";
    RunUntil(1.0);
    controller->VirtualMoveStart(Direction::Up);
    RunUntilTrue([&] { return player->currentState() == CharacterState::Casting; });
    // Taken from the controller rather than assumed to be 1.2, because the cast begins on a frame
    // boundary and the expected fill must count from that moment.
    const double castStart = controller->chargeStartTime();
    // 0.7 s goes 0.2 s past a full charge, so the loop also covers frames on which the fill has to
    // stay at 1.
    while (Now() < castStart + 0.7) {
        // 0.25 s into the cast gives 0.5: the fill is half the bar's width and its centre sits at
        // -0.25 of the width, which keeps the left edge still.
        const float expected = std::clamp(float((Now() - castStart) / 0.5), 0.f, 1.f);
        SCOPED_TRACE(Now());
        EXPECT_TRUE(Shown());
        EXPECT_NEAR(bar->fill(), expected, 1e-4);
        EXPECT_NEAR(FillWidth(), expected * bar->width, 1e-4);
        // Anchored at the left edge of the bar.
        EXPECT_NEAR(bar->fillRenderer()->transform().localPosition().x,
                    (expected - 1) * bar->width / 2, 1e-4);
        EXPECT_EQ(ReadyFxShown(), expected >= 1);
        RunFrames(1);
    }
    EXPECT_EQ(Sounds(*player).played["charge ready"], 1) << "once per charge, not per frame";

    controller->VirtualMoveCancel(Direction::Up);
    RunFrames(1);
    EXPECT_EQ(player->currentState(), CharacterState::Attacking);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(bar->fillRenderer()->isVisible());
    EXPECT_EQ(bar->fill(), 0.f);
    EXPECT_TRUE(ReadyFxShown()) << "the ready effect stays after the skill until the next tap";

    // The attack has to end first; the tap that follows is then the one that removes the effect.
    RunUntilTrue([&] { return player->currentState() == CharacterState::Idle; });
    Tap(Direction::Right);
    RunFrames(1);
    EXPECT_FALSE(ReadyFxShown());
}

TEST_F(ChargeBarTest, AShortChargeIsCancelledWithTheBarAndTheEffectHidden) {
    controller->VirtualMoveStart(Direction::Up);
    // The press is at 0, so the cast starts on the frame at 0.203125 and the fill at 0.5 is
    // 0.296875 / 0.5 = 0.59375, past half but short of the skill.
    RunUntil(0.5);
    ASSERT_TRUE(Shown());
    EXPECT_GT(bar->fill(), 0.5f);
    controller->VirtualMoveCancel(Direction::Up);
    RunFrames(1);
    EXPECT_EQ(player->currentState(), CharacterState::Idle);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(ReadyFxShown());
}

TEST(ChargeBarControllerTest, ProgressIsClampedAndHidingEmptiesTheBar) {
    engine::NullPlatform platform;
    engine::Runtime runtime(platform);
    auto& bar = runtime.CreateGameObject("bar").AddComponent<ChargeBarController>();
    bar.BeginCharge();
    struct Case {
        float given, fill;
    };
    // NaN compares false with both limits, so a plain std::clamp would pass it through; the bar
    // has to turn it into 0. The other cases lie below, inside and above the range.
    for (const Case& c : {Case{-0.5f, 0}, Case{0.25f, 0.25f}, Case{2.f, 1}, Case{NAN, 0}}) {
        bar.SetProgress(c.given);
        EXPECT_EQ(bar.fill(), c.fill) << c.given;
    }
    bar.CompleteCharge();
    EXPECT_EQ(bar.fill(), 1.f);
    EXPECT_EQ(bar.alpha(), 1.f);
    bar.Hide();
    EXPECT_EQ(bar.fill(), 0.f);
    EXPECT_EQ(bar.alpha(), 0.f);
    EXPECT_FALSE(bar.backRenderer()->isVisible());
}

// The shipped templates: the kinds with a skill of their own get their class, every player
// finds its bar and its charge-ready effect.
TEST(PlayerTemplatesTest, EachKindHasItsClassABarAndTheReadyEffect) {
    engine::testing::TempFolder temp;
    engine::Application::Configure(temp.Path());
    engine::Application::SetContentRoot(TESSERA_DATA_DIR);
    {
        // The inner block destroys the runtime and its platform before Application::Reset runs.
        engine::NullPlatform platform;
        engine::Runtime runtime(platform);
        engine::LogCapture log(engine::LogCapture::Silent);
        PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
        RegisterCombatComponents(prefabs.factory());
        engine::testing::RegisterStandInAudioComponents(prefabs.factory());
        engine::testing::RegisterStandInBlessingsComponents(prefabs.factory());
        // The combat templates use world kinds too (the summoning circle).
        RegisterWorldComponents(prefabs.factory());
        // Comes after the registrations because the templates name component kinds that the
        // factory has to know.
        const DataLoadReport& report =
            CombatContent::Current().EnsureLoaded(TESSERA_DATA_DIR, prefabs);
        EXPECT_TRUE(report.Clean()) << (report.errors.empty() ? "" : report.errors.front())
                                    << (report.warnings.empty() ? "" : report.warnings.front());
        struct Case {
            const char* name;
            bool (*isKind)(const Player&);
        };
        const Case cases[] = {
            {"Player_Warrior",
             [](const Player& p) { return dynamic_cast<const PlayerWarrior*>(&p) != nullptr; }},
            {"Player_Archer",
             [](const Player& p) { return dynamic_cast<const PlayerArcher*>(&p) != nullptr; }},
            {"Player_Mage",
             [](const Player& p) {
                 // This kind has no class of its own, so the check is that it is neither of the
                 // other two.
                 return !dynamic_cast<const PlayerWarrior*>(&p) &&
                        !dynamic_cast<const PlayerArcher*>(&p);
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const engine::ObjectTemplate* made = prefabs.Find(c.name);
            ASSERT_NE(made, nullptr);
            Player* p = runtime.Instantiate(*made, {}).GetComponent<Player>();
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(c.isKind(*p));
            EXPECT_NE(p->chargeBar(), nullptr);
            EXPECT_NE(p->chargeReadyFxPrefab, nullptr);
            ASSERT_NE(p->ChargeAttack(), nullptr);
        }
    }
    engine::Application::Reset();
}

}  // namespace
