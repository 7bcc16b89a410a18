/*
 * Checks how a held direction turns into player actions: a short press becomes a step, attack,
 * interaction or hop, a longer one a cast that ends in the skill or in nothing. Some tests call
 * the controller's virtual press and release and advance game time in between; the tap table calls
 * the tap handler directly, and the last two tests queue platform events so that the input
 * system's move action does the pressing. Expected times are tied to frame boundaries, so a change
 * of frame length or hold time shifts them.
 */
#include "combat/player/player_controller.h"

#include <gtest/gtest.h>

#include "core/flow/game_manager.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"
#include "tests/combat/player/player_fixture.h"
#include "world/features/interactable.h"

namespace {

using player_testing::PlayerTest;
using State = CharacterState;

// ---- press, hold and release

struct ReleaseCase {
    const char* name;
    double releaseAt;  // a frame time; the press is at 1.0
    State stateAfter;
    bool stepped;
    const char* attack;  // the attack left pending, or null
};

class ReleaseTest : public PlayerTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Casting begins on the first frame at or after 1.2 s (1.203125); the skill needs 0.5 s of
// charge from there.
TEST_P(ReleaseTest, ReleaseTimeDecidesBetweenStepCancelAndSkill) {
    const ReleaseCase& c = GetParam();
    SpawnPlayer();
    RunUntil(1.0);
    controller->VirtualMoveStart(Direction::Right);
    RunUntil(c.releaseAt);
    // 1.21 splits the table: the release at 1.1875 comes before any cast, while the two later ones
    // find one under way.
    if (c.releaseAt > 1.21) {
        EXPECT_EQ(player->currentState(), State::Casting);
        // Frames are 1/64 s long, so the first at or after 1.2 s is frame 77, at 77 / 64 =
        // 1.203125.
        EXPECT_FLOAT_EQ(controller->chargeStartTime(), 1.203125f);
    }
    controller->VirtualMoveCancel(Direction::Right);
    RunFrames(1);
    EXPECT_EQ(player->currentState(), c.stateAfter);
    // A step moves the player to the new cell as it begins, so the cell has already changed while
    // the state is still Moving.
    EXPECT_EQ(player->thisGrid(), c.stepped ? At(2, 1) : At(1, 1));
    const AttackData* pending = PlayerAttacks().pending;
    EXPECT_EQ(pending ? pending->name : "none", c.attack ? c.attack : "none");
    EXPECT_FALSE(controller->bufferedIntent());
    EXPECT_FALSE(controller->pressInProgress());
}

// 1.1875 is the last frame before the cast. The other two releases are one frame apart: 1.6875 -
// 1.203125 = 0.484375 falls short of 0.5 and cancels, while 1.703125 - 1.203125 is exactly 0.5 and
// fires, so the limit itself counts as charged.
INSTANTIATE_TEST_SUITE_P(Thresholds, ReleaseTest,
                         ::testing::Values(ReleaseCase{"TapJustUnderTheHold", 1.1875, State::Moving,
                                                       true, nullptr},
                                           ReleaseCase{"ChargeJustShortIsCancelled", 1.6875,
                                                       State::Idle, false, nullptr},
                                           ReleaseCase{"FullChargeFiresTheSkill", 1.703125,
                                                       State::Attacking, false, "Skill"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerTest, APressAtGameTimeZeroCounts) {
    SpawnPlayer();
    // Zero must be a valid press time here; a controller that used 0 to mean no press would lose
    // this tap.
    ASSERT_EQ(Now(), 0.0);
    Tap(Direction::Up);
    RunFrames(1);
    EXPECT_EQ(player->thisGrid(), At(1, 2));
}

TEST_F(PlayerTest, OnlyTheLastTapGivenDuringAStepIsCarriedOutWhenItEnds) {
    SpawnPlayer();
    Tap(Direction::Right);
    RunFrames(1);
    ASSERT_EQ(player->currentState(), State::Moving);
    // Both taps together take far less than the 0.3 s step, so they arrive while the player is
    // still moving. There is room for one intent: Right replaces Up, and the path is (1, 1), (2,
    // 1), (3, 1).
    Tap(Direction::Up);
    Tap(Direction::Right);
    ASSERT_EQ(
        controller->bufferedIntent(),
        (PlayerController::BufferedIntent{PlayerController::ActionType::Tap, Direction::Right}));
    RunUntilTrue([&] { return player->thisGrid() == At(3, 1); });
    RunUntilTrue([&] { return player->currentState() == State::Idle; });
    RunFrames(4);
    EXPECT_EQ(player->thisGrid(), At(3, 1));
    EXPECT_EQ(At(2, 2)->gridEntity(), nullptr);
}

TEST_F(PlayerTest, DirectionOfAnInputPrefersTheVerticalOnTies) {
    struct Case {
        engine::Vec2 input;
        Direction expected;
    };
    // With equal parts the vertical one decides, so (0.7, 0.7) is Up and not Right; with (-0.8,
    // 0.3) the larger part wins. No input at all gives Common.
    for (const Case& c : {Case{{1, 0}, Direction::Right}, Case{{-0.8f, 0.3f}, Direction::Left},
                          Case{{0.7f, 0.7f}, Direction::Up}, Case{{-0.5f, -0.5f}, Direction::Down},
                          Case{{0, 0}, Direction::Common}})
        EXPECT_EQ(PlayerController::ConvertInputToDirection(c.input), c.expected)
            << c.input.x << ", " << c.input.y;
}

// ---- a tap over each kind of neighbouring cell

class TestFeature : public GridEntity, public IInteractable {
  public:
    std::optional<BreakType> breakType;
    int interactions = 0;
    std::optional<BreakType> FeatureBreakType() const override { return breakType; }
    void Interact(Player&) override { ++interactions; }
};

// StepAsked: the step onto the cell is begun; whether the player enters it is the
// occupant's own cell rule.
enum class Expect { Step, StepAsked, Attack, Interact, Hop };

struct TapCase {
    const char* name;
    TileCheckResult result;
    Expect expect;
};

class TapTest : public PlayerTest, public ::testing::WithParamInterface<TapCase> {
  protected:
    // Makes the cell right of the player give `result`.
    void Prepare(TileCheckResult result) {
        Grid* target = At(2, 1);
        auto feature = [&](BreakType type) {
            auto& f = runtime.CreateGameObject("feature").AddComponent<TestFeature>();
            f.breakType = type;
            // ASSERT_TRUE leaves only this lambda, not the test; on failure `placed` stays null.
            ASSERT_TRUE(f.Initialize(target));
            placed = &f;
        };
        switch (result) {
            case TileCheckResult::BlockedByCharacter:
                Spawn(2, 1);
                break;
            case TileCheckResult::BlockedByReserved: {
                auto& other = runtime.CreateGameObject("other").AddComponent<TestFeature>();
                // The reserving object is not initialised on the cell, so the cell has a
                // reservation but no occupant.
                target->Reserve(&other);
                break;
            }
            case TileCheckResult::PassableWithSoftBreakable:
                feature(BreakType::SoftBreakable);
                break;
            case TileCheckResult::BlockedByAttackBreakable:
                feature(BreakType::AttackBreakable);
                break;
            case TileCheckResult::BlockedByUnbreakable:
                feature(BreakType::UnBreakable);
                break;
            case TileCheckResult::BlockedByInteract:
                feature(BreakType::Interact);
                break;
            // Passable, BlockedByImpassable and EmptyHole come from the map rows, so nothing is
            // placed for them.
            default:
                break;
        }
    }
    TestFeature* placed = nullptr;
};

TEST_P(TapTest, EachCheckResultHasItsAction) {
    const TapCase& c = GetParam();
    // '#' a blocking cover, ' ' a hole (no ground) right of the player.
    const char right = c.result == TileCheckResult::BlockedByImpassable ? '#'
                       : c.result == TileCheckResult::EmptyHole         ? ' '
                                                                        : '.';
    // The row starts from a std::string so that `right` is appended as a character; '#' gives
    // "..#..", with the cover at (2, 1). The map must exist before Prepare looks up that cell.
    SpawnPlayer({".....", std::string(".") + "." + right + "..", "....."});
    Prepare(c.result);
    // Guards the setup: with another result here, the action checks below would be about a
    // different case.
    ASSERT_EQ(At(2, 1)->CheckTileState(MovementType::Ground).Result, c.result);
    // Facing away first makes the turn to the right observable, even for a hop that stays in its
    // cell.
    player->SetDirection(Direction::Left);

    controller->ProcessTapAction(Direction::Right);
    EXPECT_EQ(player->direction(), Direction::Right);
    switch (c.expect) {
        case Expect::Step:
            EXPECT_EQ(player->currentState(), State::Moving);
            EXPECT_EQ(player->thisGrid(), At(2, 1));
            break;
        case Expect::StepAsked:
            EXPECT_EQ(player->currentState(), State::Moving);
            break;
        case Expect::Attack:
            EXPECT_EQ(player->currentState(), State::Attacking);
            EXPECT_EQ(PlayerAttacks().pending, &swing);
            break;
        case Expect::Interact:
            EXPECT_EQ(player->currentState(), State::Idle);
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->interactions, 1);
            break;
        case Expect::Hop:
            EXPECT_EQ(player->currentState(), State::Moving);
            // The hop uses the Moving state without changing cell, which sets it apart from a
            // step.
            EXPECT_EQ(player->thisGrid(), At(1, 1));
            break;
    }
    // 1.0 s outlasts both the 0.3 s step and the 0.5 s attack, so the action has ended before the
    // cell's occupant and reservation are checked.
    RunUntil(1.0);
    EXPECT_EQ(player->currentState(), State::Idle);
    // A hop leaves the player the main occupant of its own cell.
    Grid* own = player->thisGrid();
    EXPECT_EQ(own->gridEntity(), player);
    EXPECT_EQ(own->reservedBy(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    CheckResults, TapTest,
    ::testing::Values(
        TapCase{"Passable", TileCheckResult::Passable, Expect::Step},
        TapCase{"SoftBreakable", TileCheckResult::PassableWithSoftBreakable, Expect::StepAsked},
        TapCase{"Character", TileCheckResult::BlockedByCharacter, Expect::Attack},
        TapCase{"AttackBreakable", TileCheckResult::BlockedByAttackBreakable, Expect::Attack},
        TapCase{"Interact", TileCheckResult::BlockedByInteract, Expect::Interact},
        TapCase{"Impassable", TileCheckResult::BlockedByImpassable, Expect::Hop},
        TapCase{"Reserved", TileCheckResult::BlockedByReserved, Expect::Hop},
        TapCase{"Unbreakable", TileCheckResult::BlockedByUnbreakable, Expect::Hop},
        TapCase{"Hole", TileCheckResult::EmptyHole, Expect::Hop}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerTest, TapsOutsideTheMapOrWithoutDirectionDoNothing) {
    SpawnPlayer({"..", ".."}, 0, 0);
    controller->ProcessTapAction(Direction::Left);
    controller->ProcessTapAction(Direction::Common);
    EXPECT_EQ(player->currentState(), State::Idle);
    EXPECT_EQ(player->thisGrid(), At(0, 0));
}

// ---- pause and flush

TEST_F(PlayerTest, APauseDropsIntentsAndTheFlushEndsCastingAndTheHeldPress) {
    GameManager& game = runtime.CreateGameObject("game").AddComponent<GameManager>();
    SpawnPlayer();
    Tap(Direction::Right);
    RunFrames(1);
    Tap(Direction::Up);
    ASSERT_TRUE(controller->bufferedIntent());
    game.onPopupOpen = true;
    // One paused frame is enough to drop the buffered Up, which is why the player later stands at
    // (2, 1) and not (2, 2).
    RunFrames(1);
    EXPECT_FALSE(controller->bufferedIntent());
    // Presses while paused are not recorded.
    controller->VirtualMoveStart(Direction::Up);
    EXPECT_FALSE(controller->pressInProgress());
    game.onPopupOpen = false;
    RunUntil(1.0);
    EXPECT_EQ(player->thisGrid(), At(2, 1));

    // A charge under way is cut off by the popup's flush; the press has to start again.
    controller->VirtualMoveStart(Direction::Up);
    // 0.3 s is past the 0.2 s hold but only about 0.1 s into the 0.5 s charge.
    RunUntil(Now() + 0.3);
    ASSERT_EQ(player->currentState(), State::Casting);
    game.onPopupOpen = true;
    // No frame runs between this call and the checks, so the flush has to act at once.
    controller->OnGameplayPausedExternally();
    EXPECT_EQ(player->currentState(), State::Idle);
    EXPECT_FALSE(controller->isCharging());
    EXPECT_FALSE(controller->pressInProgress());
    game.onPopupOpen = false;
    // The pad stays held past the popup. Had the old press survived, 0.3 + 0.6 = 0.9 s would be
    // enough for the skill; instead the release finds no press and causes neither skill nor step.
    RunUntil(Now() + 0.6);
    controller->VirtualMoveCancel(Direction::Up);
    RunFrames(2);
    EXPECT_EQ(player->currentState(), State::Idle);
    EXPECT_EQ(PlayerAttacks().pending, nullptr);
    EXPECT_EQ(player->thisGrid(), At(2, 1));
}

// ---- the keyboard, through the input system's move action

TEST_F(PlayerTest, TheMoveActionStepsOnATapAndIgnoresDirectionChangesWhileHeld) {
    auto actions = engine::InputActionSet::Load(std::filesystem::path(TESSERA_DATA_DIR) / "engine" /
                                                "input_actions.json");
    ASSERT_TRUE(actions) << actions.error().message;
    actions.value().MoveInto(runtime.Service<engine::InputSystem>());
    SpawnPlayer();
    using engine::Key;
    using engine::PlatformEvent;
    platform.QueueEvent(0.5, PlatformEvent::MakeKey(Key::D, true));
    platform.QueueEvent(0.6, PlatformEvent::MakeKey(Key::D, false));
    // A hold whose direction changes: the skill fires in the first direction's facing.
    platform.QueueEvent(1.5, PlatformEvent::MakeKey(Key::Up, true));
    // Left goes down before Up comes up, so the move action never returns to zero and the press
    // runs from 1.5 to 2.4. Were it ended at 1.65, after 0.15 s, it would count as a tap. The cast
    // starts near 1.7 and gets about 0.7 s, more than the 0.5 s needed.
    platform.QueueEvent(1.6, PlatformEvent::MakeKey(Key::Left, true));
    platform.QueueEvent(1.65, PlatformEvent::MakeKey(Key::Up, false));
    platform.QueueEvent(2.4, PlatformEvent::MakeKey(Key::Left, false));
    RunUntil(1.0);
    EXPECT_EQ(player->thisGrid(), At(2, 1));
    RunUntil(1.9);
    EXPECT_EQ(player->currentState(), State::Casting);
    // Only Left is down at 1.9, yet the press keeps the direction it began with.
    EXPECT_EQ(controller->currentPressDirection(), Direction::Up);
    RunUntil(2.5);
    EXPECT_EQ(player->currentState(), State::Attacking);
    EXPECT_EQ(PlayerAttacks().pending, &skill);
    EXPECT_EQ(player->direction(), Direction::Up);
}

// A joystick that SDL knows no gamepad layout for steers with its stick alone.
TEST_F(PlayerTest, AJoystickThatIsNotAGamepadStepsThePlayer) {
    auto actions = engine::InputActionSet::Load(std::filesystem::path(TESSERA_DATA_DIR) / "engine" /
                                                "input_actions.json");
    ASSERT_TRUE(actions) << actions.error().message;
    actions.value().MoveInto(runtime.Service<engine::InputSystem>());
    SpawnPlayer();
    auto stick = [](engine::JoystickAxis axis, float value) {
        engine::PlatformEvent e;
        e.type = engine::PlatformEvent::Type::JoystickAxisMoved;
        e.joystickAxis = axis;
        e.value = value;
        return e;
    };
    engine::PlatformEvent connected;
    connected.type = engine::PlatformEvent::Type::JoystickConnected;
    platform.QueueEvent(0.25, connected);
    // Pushed out for 0.1 s and let back, the stick makes a tap: one step from (1, 1) to (2, 1).
    platform.QueueEvent(0.5, stick(engine::JoystickAxis::StickX, 0.9f));
    platform.QueueEvent(0.6, stick(engine::JoystickAxis::StickX, 0.1f));  // back in the deadzone
    RunUntil(1.0);
    EXPECT_EQ(player->thisGrid(), At(2, 1));
}

}  // namespace
