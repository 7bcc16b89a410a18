/*
 * Tests how device events turn into action callbacks. Events are queued on the platform at set
 * times, frames are run up to a time, and input updates every enabled map, whose actions read
 * their bindings and report Started, Performed and Canceled. Recorded calls are compared with
 * their value, control scheme and event time. Other tests skip the runtime and read a single
 * binding against a hand-filled InputDeviceState, to check composite, stick and axis arithmetic.
 */
#include "engine/input/input_action.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/replay_script.h"
#include "engine/util/log.h"
#include "input_test_support.h"

namespace engine {
namespace {

using testing::ActionCall;
using testing::AxisEvent;
using testing::ButtonEvent;
using testing::kDiagonal;
using Phase = InputActionPhase;

// The fixture supplies the platform, runtime and input, and AddGamePlay adds a map whose Move and
// Submit calls land in moveCalls and submitCalls.
class InputActionTest : public ::testing::Test, public testing::InputFixture {};

// ---- phases from replayed presses

TEST_F(InputActionTest, ReplayedKeyPressStartsThenCancelsButtonAndMove) {
    InputActionMap& map = AddGamePlay();
    map.Enable();
    auto script = ReplayScript::Parse(
        "0.50 key Enter down\n"
        "0.75 key Enter up\n"
        "1.00 key W down\n"
        "1.25 key W up\n",
        "press.replay");
    ASSERT_TRUE(script.ok()) << script.error().message;
    // Events have to be scheduled before the frames run. The times used are quarters of a second,
    // which the 1/64 s step hits exactly, so they can be compared for equality.
    script.value().ScheduleOn(platform);
    RunThrough(1.25);

    // A button reports through the same two-part value as a stick: 1 in x while pressed, 0 when
    // released.
    std::vector<ActionCall> submit = {
        {Phase::Started, {1, 0}, "Keyboard_P1", 0.50},
        {Phase::Performed, {1, 0}, "Keyboard_P1", 0.50},
        {Phase::Canceled, {0, 0}, "Keyboard_P1", 0.75},
    };
    EXPECT_EQ(submitCalls, submit);
    std::vector<ActionCall> move = {
        {Phase::Started, {0, 1}, "Keyboard_P1", 1.00},
        {Phase::Performed, {0, 1}, "Keyboard_P1", 1.00},
        {Phase::Canceled, {0, 0}, "Keyboard_P1", 1.25},
    };
    EXPECT_EQ(moveCalls, move);
    // Canceled is reported but not kept: once the callbacks are done, the action is back to
    // Waiting.
    EXPECT_EQ(map.FindAction("Move")->phase(), Phase::Waiting);
}

TEST_F(InputActionTest, PhaseSeenByTheActionMatchesEachCallback) {
    InputActionMap& map = AddGamePlay();
    InputAction& move = *map.FindAction("Move");
    std::vector<Phase> seen;
    // Reads the phase from the action inside the callback, where it must already match the phase
    // being reported.
    auto check = [&](const InputActionContext& c) {
        EXPECT_EQ(c.action, &move);
        seen.push_back(move.phase());
    };
    (void)move.started.Add(check);
    (void)move.performed.Add(check);
    (void)move.canceled.Add(check);
    map.Enable();
    QueueKey(0, Key::D, true);
    // Four steps later, so the press and the release fall in different frames.
    QueueKey(4 * testing::kStep, Key::D, false);
    RunThrough(4 * testing::kStep);
    EXPECT_EQ(seen, (std::vector<Phase>{Phase::Started, Phase::Performed, Phase::Canceled}));
    EXPECT_EQ(move.phase(), Phase::Waiting);
}

TEST_F(InputActionTest, PressAndReleaseWithinOneFrameStillStartsAndCancels) {
    AddGamePlay().Enable();
    QueueKey(0.5, Key::W, true);
    QueueKey(0.5, Key::W, false);
    RunThrough(0.5);
    // Events of one frame are applied one after the other. Looking only at the state at the end of
    // the frame would find W up and lose the press.
    ASSERT_EQ(moveCalls.size(), 3u);
    EXPECT_EQ(moveCalls[0].phase, Phase::Started);
    EXPECT_EQ(moveCalls[0].value, Vec2(0, 1));
    EXPECT_EQ(moveCalls[2].phase, Phase::Canceled);
    // The key state shows the end of the frame, while the pressed-this-frame query remembers that
    // a press happened during it.
    EXPECT_FALSE(input.IsKeyDown(Key::W));
    EXPECT_TRUE(input.WasKeyPressedThisFrame(Key::W));
}

TEST_F(InputActionTest, PerformedFollowsEveryValueChangeWhileHeld) {
    AddGamePlay().Enable();
    QueueKey(0.50, Key::W, true);
    QueueKey(0.75, Key::D, true);  // diagonal
    QueueKey(1.00, Key::W, false);
    QueueKey(1.25, Key::D, false);
    RunThrough(1.25);
    // Started comes once, and each later change of value adds a Performed. W and D together give
    // (1, 1) brought to length 1; letting go of W leaves (1, 0), which is a change and not a
    // release.
    std::vector<ActionCall> expected = {
        {Phase::Started, {0, 1}, "Keyboard_P1", 0.50},
        {Phase::Performed, {0, 1}, "Keyboard_P1", 0.50},
        {Phase::Performed, {kDiagonal, kDiagonal}, "Keyboard_P1", 0.75},
        {Phase::Performed, {1, 0}, "Keyboard_P1", 1.00},
        {Phase::Canceled, {0, 0}, "Keyboard_P1", 1.25},
    };
    EXPECT_EQ(moveCalls, expected);
}

TEST_F(InputActionTest, HeldButtonPerformsOncePerPress) {
    AddGamePlay().Enable();
    QueueKey(0.5, Key::Enter, true);
    Queue(0.5, ButtonEvent(GamepadButton::South, true));  // a second binding joins
    QueueKey(0.75, Key::Enter, false);                    // South still holds it
    Queue(1.0, ButtonEvent(GamepadButton::South, false));
    RunThrough(1.0);
    // South joining and Enter leaving do not change the value, so neither adds a call. The cancel
    // names Gamepad because South was the last binding holding the action.
    std::vector<ActionCall> expected = {
        {Phase::Started, {1, 0}, "Keyboard_P1", 0.5},
        {Phase::Performed, {1, 0}, "Keyboard_P1", 0.5},
        {Phase::Canceled, {0, 0}, "Gamepad", 1.0},
    };
    EXPECT_EQ(submitCalls, expected);
}

// ---- composite values

struct CompositeCase {
    // The keys that are down at the same moment; their order does not matter.
    std::vector<Key> held;
    Vec2 expected;
};

TEST(InputBindingComposite, OppositeKeysCancelAndDiagonalsAreNormalised) {
    // The arguments are up, down, left and right, in that order.
    const InputBinding wasd = InputBinding::ForKeys(Key::W, Key::S, Key::A, Key::D, "Keyboard_P1");
    // Each direction adds 1 to its axis, so opposite keys sum to 0. W, S and D give x = 1 and y =
    // 1 - 1 = 0, already of length 1. W and D give (1, 1), which is shortened to length 1 so that
    // diagonals are not stronger.
    const std::vector<CompositeCase> cases = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::S}, {0, -1}},
        {{Key::A}, {-1, 0}},
        {{Key::W, Key::S}, {0, 0}},
        {{Key::A, Key::D}, {0, 0}},
        {{Key::W, Key::D}, {kDiagonal, kDiagonal}},
        {{Key::S, Key::A}, {-kDiagonal, -kDiagonal}},
        {{Key::W, Key::S, Key::D}, {1, 0}},
        {{Key::W, Key::S, Key::A, Key::D}, {0, 0}},
        {{Key::Up}, {0, 0}},  // another scheme's key
    };
    for (const CompositeCase& c : cases) {
        // A new state for each case, so no key stays down from the one before.
        InputDeviceState state;
        for (Key k : c.held)
            state.keys[size_t(k)] = true;
        Vec2 got = wasd.Read(state);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << ::testing::PrintToString(c.held.size());
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << ::testing::PrintToString(c.held.size());
    }
}

TEST_F(InputActionTest, PressingTheOppositeKeyCancelsAndReleasingItStartsTheOtherWay) {
    AddGamePlay().Enable();
    QueueKey(0.50, Key::W, true);
    QueueKey(0.75, Key::S, true);
    QueueKey(1.00, Key::W, false);
    RunThrough(1.00);
    // At 0.75 both keys are down but the sum is zero, which counts as released. At 1.00 nothing
    // new is pressed, yet S is now unopposed and starts the action again.
    std::vector<ActionCall> expected = {
        {Phase::Started, {0, 1}, "Keyboard_P1", 0.50},
        {Phase::Performed, {0, 1}, "Keyboard_P1", 0.50},
        {Phase::Canceled, {0, 0}, "Keyboard_P1", 0.75},
        {Phase::Started, {0, -1}, "Keyboard_P1", 1.00},
        {Phase::Performed, {0, -1}, "Keyboard_P1", 1.00},
    };
    EXPECT_EQ(moveCalls, expected);
}

TEST_F(InputActionTest, TheDrivingBindingKeepsTheActionUntilAnotherReadsMore) {
    AddGamePlay().Enable();  // no scheme filter: both keyboards count
    QueueKey(0.50, Key::Down, true);
    QueueKey(0.75, Key::W, true);  // an earlier binding, same strength: Down keeps the action
    QueueKey(1.00, Key::Down, false);
    RunThrough(1.00);
    // W's press at 0.75 adds no call because Down keeps the action. When Down is released, W takes
    // over in the same update, so the change shows as Performed with a new scheme and not as a
    // cancel and a new start.
    std::vector<ActionCall> expected = {
        {Phase::Started, {0, -1}, "Keyboard_P2", 0.50},
        {Phase::Performed, {0, -1}, "Keyboard_P2", 0.50},
        {Phase::Performed, {0, 1}, "Keyboard_P1", 1.00},
    };
    EXPECT_EQ(moveCalls, expected);
}

// ---- enabling and disabling

TEST_F(InputActionTest, KeyHeldBeforeEnableStartsMoveOnTheNextUpdate) {
    InputActionMap& map = AddGamePlay();
    QueueKey(0, Key::W, true);
    RunThrough(0.25);
    // The map is not enabled yet, so the press reaches no action, though input still tracks the
    // key as down.
    EXPECT_TRUE(moveCalls.empty());

    map.Enable();
    EXPECT_TRUE(moveCalls.empty());  // checked in the next update, not inside Enable
    // No event is queued for this frame; the held key alone is enough to start the action.
    runtime.RunFrame();
    ASSERT_EQ(moveCalls.size(), 2u);
    EXPECT_EQ(moveCalls[0].phase, Phase::Started);
    EXPECT_EQ(moveCalls[0].value, Vec2(0, 1));
    EXPECT_EQ(moveCalls[1].phase, Phase::Performed);
}

TEST_F(InputActionTest, ButtonHeldBeforeEnableWaitsForTheNextPressUnlessItChecksInitialState) {
    InputActionMap& map = AddGamePlay();
    QueueKey(0, Key::Enter, true);
    runtime.RunFrame();
    map.Enable();
    RunThrough(0.25);
    EXPECT_TRUE(submitCalls.empty());  // still the press from before the map was enabled

    QueueKey(0.50, Key::Enter, false);
    QueueKey(0.75, Key::Enter, true);
    RunThrough(0.75);
    ASSERT_EQ(submitCalls.size(), 2u);
    // Only the new press counts, and it carries its own time, 0.75, not that of the press made
    // before enabling.
    EXPECT_EQ(submitCalls[0], (ActionCall{Phase::Started, {1, 0}, "Keyboard_P1", 0.75}));

    // Enter is still down from 0.75, so disabling reports a cancel. The list is cleared after this
    // call to keep that cancel out of the next check.
    map.Disable();
    submitCalls.clear();
    // With the check on, a button already held when the map is enabled starts at the next update,
    // as Move does by default.
    map.FindAction("Submit")->SetInitialStateCheck(true);
    map.Enable();
    runtime.RunFrame();
    ASSERT_FALSE(submitCalls.empty());
    EXPECT_EQ(submitCalls[0].phase, Phase::Started);
}

TEST_F(InputActionTest, DisablingCancelsAnActuatedActionAtOnce) {
    InputActionMap& map = AddGamePlay();
    map.Enable();
    QueueKey(0, Key::A, true);
    runtime.RunFrame();
    ASSERT_EQ(moveCalls.size(), 2u);

    map.Disable();
    // No frame ran since the last check, so the cancel came from inside Disable.
    ASSERT_EQ(moveCalls.size(), 3u);
    EXPECT_EQ(moveCalls[2].phase, Phase::Canceled);
    EXPECT_EQ(moveCalls[2].value, Vec2(0, 0));
    // The cancel still names the scheme of the binding that drove the action.
    EXPECT_EQ(moveCalls[2].scheme, "Keyboard_P1");
    EXPECT_FALSE(map.FindAction("Move")->IsActuated());

    QueueKey(0.25, Key::A, false);
    RunThrough(0.25);  // the release of a disabled action says nothing
    EXPECT_EQ(moveCalls.size(), 3u);
}

TEST_F(InputActionTest, DisablingFromStartedSkipsPerformed) {
    // The callback disables the map in the middle of an update, between the Started and Performed
    // reports.
    InputActionMap& map = AddGamePlay();
    (void)map.FindAction("Move")->started.Add([&](const InputActionContext&) { map.Disable(); });
    map.Enable();
    QueueKey(0, Key::W, true);
    runtime.RunFrame();
    std::vector<Phase> phases;
    for (const ActionCall& c : moveCalls)
        phases.push_back(c.phase);
    // The cancel comes at once and the pending Performed is dropped, so listeners never see
    // Performed after Canceled.
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Started, Phase::Canceled}));
}

TEST_F(InputActionTest, RemovingTheMapFromItsOwnCallbackIsSafe) {
    AddGamePlay();
    // The map is taken from input, which owns it and is asked to remove it below.
    InputActionMap& map = *input.FindMap("GamePlay");
    (void)map.FindAction("Move")->performed.Add(
        [&](const InputActionContext&) { EXPECT_TRUE(input.RemoveMap("GamePlay")); });
    map.Enable();
    QueueKey(0, Key::W, true);
    QueueKey(0, Key::D, true);  // a second update in the same frame, after the removal
    runtime.RunFrame();
    // The outcome is read through input and the recorded calls, not through map, since that map
    // has been removed.
    EXPECT_EQ(input.FindMap("GamePlay"), nullptr);
    // Started, Performed, and the cancel caused by the removal. D's press in the same frame finds
    // no map and adds nothing.
    ASSERT_EQ(moveCalls.size(), 3u);
    EXPECT_EQ(moveCalls[2].phase, Phase::Canceled);
}

// ---- control scheme filter

TEST_F(InputActionTest, SchemeFilterReadsOnlyThatSchemesBindings) {
    InputActionMap& map = AddGamePlay();
    // Set before enabling, so W, which belongs to the other keyboard scheme, is hidden from the
    // first update on.
    map.SetControlScheme("Keyboard_P2");
    map.Enable();
    QueueKey(0.25, Key::W, true);
    RunThrough(0.25);
    EXPECT_TRUE(moveCalls.empty());

    QueueKey(0.50, Key::Up, true);
    RunThrough(0.50);
    ASSERT_EQ(moveCalls.size(), 2u);
    EXPECT_EQ(moveCalls[0], (ActionCall{Phase::Started, {0, 1}, "Keyboard_P2", 0.50}));

    // W is still held but hidden; the up arrow's release ends the press.
    QueueKey(0.75, Key::Up, false);
    RunThrough(0.75);
    ASSERT_EQ(moveCalls.size(), 3u);
    EXPECT_EQ(moveCalls[2].phase, Phase::Canceled);

    // Lifting the filter shows the held W at the next update.
    map.SetControlScheme(std::nullopt);
    // A frame without new events is enough, because the action reads the current state of the keys
    // and W is still down.
    runtime.RunFrame();
    // The three calls so far, plus Started and Performed for W.
    ASSERT_EQ(moveCalls.size(), 5u);
    EXPECT_EQ(moveCalls[3].phase, Phase::Started);
    EXPECT_EQ(moveCalls[3].scheme, "Keyboard_P1");
}

TEST_F(InputActionTest, SharedBindingsWorkUnderEverySchemeFilter) {
    InputActionMap map("UI");
    InputAction& pause = map.AddAction("Pause", InputActionKind::Button);
    // This binding belongs to no particular scheme, so a filter does not hide it.
    pause.AddBinding(InputBinding::ForKey(Key::Escape, ""));
    // The map is moved into input, so the action is looked up again in the stored map and the
    // earlier reference is not used any more.
    InputActionMap& added = input.AddMap(std::move(map));
    std::vector<ActionCall> calls;
    Record(*added.FindAction("Pause"), calls);
    added.SetControlScheme("Gamepad");
    added.Enable();
    QueueKey(0, Key::Escape, true);
    runtime.RunFrame();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].phase, Phase::Started);
}

TEST(InputActionBindings, ShapesThatDoNotFitTheKindAreRefused) {
    // Keeps the refusal warnings out of the test output and holds them for the check at the end.
    LogCapture capture(LogCapture::Silent);
    InputAction move("Move", InputActionKind::Vector2);
    // A single key has no direction, so a Vector2 action refuses it; a stick gives two axes and
    // fits.
    EXPECT_FALSE(move.AddBinding(InputBinding::ForKey(Key::W, "Keyboard_P1")));
    EXPECT_TRUE(move.AddBinding(InputBinding::ForStick(GamepadStick::Left, "Gamepad")));
    InputAction submit("Submit", InputActionKind::Button);
    EXPECT_FALSE(submit.AddBinding(InputBinding::ForStick(GamepadStick::Left, "Gamepad")));
    // A single axis fits a button action, while a whole stick does not.
    EXPECT_TRUE(submit.AddBinding(InputBinding::ForAxis(GamepadAxis::RightTrigger, "Gamepad")));
    // A refused binding is not stored, so each action has just the one that fitted.
    EXPECT_EQ(move.bindings().size(), 1u);
    EXPECT_EQ(submit.bindings().size(), 1u);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "[Input] action 'Move' (Vector2) cannot take binding Keyboard/W; ignored"));
}

// ---- gamepad stick and axes

struct StickCase {
    // Axis values as the device sends them, before the deadzone is applied.
    Vec2 raw;
    Vec2 expected;
};

TEST(InputBindingStick, DeadzoneZeroesSmallTiltsAndRescalesTheRest) {
    // The deadzone works on the length of the tilt, not on each axis. What lies beyond it is
    // stretched so that the reading starts at 0 on the edge and still reaches 1 at full tilt.
    const InputBinding stick = InputBinding::ForStick(GamepadStick::Left, "Gamepad", 0.2f);
    const std::vector<StickCase> cases = {
        {{0, 0}, {0, 0}},
        {{0.1f, 0.1f}, {0, 0}},                        // length 0.14, inside
        {{0.2f, 0}, {0, 0}},                           // on the edge
        {{0.6f, 0}, {0.5f, 0}},                        // (0.6 - 0.2) / 0.8
        {{0, -0.6f}, {0, -0.5f}},                      // y up, sign kept
        {{0.36f, 0.48f}, {0.6f * 0.5f, 0.8f * 0.5f}},  // length 0.6, direction kept
        {{1, 0}, {1, 0}},
        {{1, 1}, {kDiagonal, kDiagonal}},  // square-gate corner clamped to the circle
    };
    for (const StickCase& c : cases) {
        InputDeviceState state;
        state.axes[size_t(GamepadAxis::LeftX)] = c.raw.x;
        state.axes[size_t(GamepadAxis::LeftY)] = c.raw.y;
        Vec2 got = stick.Read(state);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << "raw " << c.raw.x << ", " << c.raw.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << "raw " << c.raw.x << ", " << c.raw.y;
    }
    // The right stick's axes do not move the left stick.
    InputDeviceState state;
    state.axes[size_t(GamepadAxis::RightX)] = 1;
    EXPECT_EQ(stick.Read(state), Vec2(0, 0));
}

TEST(InputBindingStick, AJoystickReadsItsOwnStickAndCentresWhenUnplugged) {
    const InputBinding joystick = InputBinding::ForStick(GamepadStick::Joystick, "Gamepad", 0.2f);
    const InputBinding left = InputBinding::ForStick(GamepadStick::Left, "Gamepad", 0.2f);
    InputDeviceState state;
    PlatformEvent connected;
    connected.type = PlatformEvent::Type::JoystickConnected;
    EXPECT_TRUE(state.Apply(connected));
    EXPECT_TRUE(state.Apply(testing::JoystickEvent(JoystickAxis::StickX, 0.36f)));
    EXPECT_TRUE(state.Apply(testing::JoystickEvent(JoystickAxis::StickY, 0.48f)));
    // Apply tells whether the state changed, so sending the same value twice returns false.
    EXPECT_FALSE(state.Apply(testing::JoystickEvent(JoystickAxis::StickY, 0.48f)));
    const Vec2 got = joystick.Read(state);
    // The tilt (0.36, 0.48) has length 0.6, which becomes 0.5 after the deadzone: 0.5 x (0.6, 0.8)
    // = (0.3, 0.4).
    EXPECT_NEAR(got.x, 0.3f, 1e-5f);
    EXPECT_NEAR(got.y, 0.4f, 1e-5f);
    // The two devices never read each other's axes.
    EXPECT_EQ(left.Read(state), Vec2(0, 0));
    state.axes[size_t(GamepadAxis::LeftX)] = 1;
    EXPECT_NEAR(joystick.Read(state).x, 0.3f, 1e-5f);
    // A NaN reads centred, and an unplugged joystick lets go of its stick.
    EXPECT_TRUE(state.Apply(testing::JoystickEvent(JoystickAxis::StickX, NAN)));
    // The NaN is stored as 0. Apply returned true because the axis stood at 0.36 before.
    EXPECT_EQ(state.Axis(JoystickAxis::StickX), 0.0f);
    PlatformEvent unplugged;
    unplugged.type = PlatformEvent::Type::JoystickDisconnected;
    EXPECT_TRUE(state.Apply(unplugged));
    EXPECT_FALSE(state.joystickConnected);
    EXPECT_EQ(joystick.Read(state), Vec2(0, 0));
    // Unplugging the joystick clears only its own axes; the gamepad axis set above keeps its
    // value.
    EXPECT_EQ(state.Axis(GamepadAxis::LeftX), 1.0f);
}

TEST_F(InputActionTest, StickStartsMoveOnlyBeyondTheDeadzone) {
    InputActionMap& map = AddGamePlay();
    map.SetControlScheme("Gamepad");
    map.Enable();
    Queue(0.25, AxisEvent(GamepadAxis::LeftX, 0.15f));  // drift
    // Reads (0.6 - 0.2) / 0.8 = 0.5, the first value beyond the deadzone and so the one that
    // starts the action.
    Queue(0.50, AxisEvent(GamepadAxis::LeftX, 0.6f));
    Queue(0.75, AxisEvent(GamepadAxis::LeftX, 1.0f));
    // The stick is not quite centred, but 0.1 is inside the deadzone, reads as zero and cancels.
    Queue(1.00, AxisEvent(GamepadAxis::LeftX, 0.1f));
    RunThrough(1.00);
    std::vector<ActionCall> expected = {
        {Phase::Started, {0.5f, 0}, "Gamepad", 0.50},
        {Phase::Performed, {0.5f, 0}, "Gamepad", 0.50},
        {Phase::Performed, {1, 0}, "Gamepad", 0.75},
        {Phase::Canceled, {0, 0}, "Gamepad", 1.00},
    };
    EXPECT_EQ(moveCalls, expected);
}

TEST_F(InputActionTest, UnpluggingThePadReleasesWhatItHeld) {
    AddGamePlay().Enable();
    Queue(0, ButtonEvent(GamepadButton::DpadLeft, true));
    // No release is queued for the button; the disconnect event alone has to end the press.
    PlatformEvent unplug;
    unplug.type = PlatformEvent::Type::GamepadDisconnected;
    Queue(0.25, unplug);
    RunThrough(0.25);
    ASSERT_EQ(moveCalls.size(), 3u);
    EXPECT_EQ(moveCalls[0].value, Vec2(-1, 0));
    // The cancel has the time of the disconnect and the scheme of the binding that was held.
    EXPECT_EQ(moveCalls[2], (ActionCall{Phase::Canceled, {0, 0}, "Gamepad", 0.25}));
    // The device state lets go of the button too, so a direct query agrees with the action.
    EXPECT_FALSE(input.IsButtonDown(GamepadButton::DpadLeft));
}

struct AxisCase {
    float raw;
    float expected;
};

TEST(InputBindingAxis, AxisDeadzoneKeepsTheSignAndRescales) {
    // With a deadzone of 0.25, an input of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. The sign is
    // put back afterwards, and 0.25 itself still reads 0.
    const InputBinding trigger = InputBinding::ForAxis(GamepadAxis::LeftX, "Gamepad", 0.25f);
    for (const AxisCase& c : std::vector<AxisCase>{
             {0, 0}, {0.25f, 0}, {-0.2f, 0}, {0.625f, 0.5f}, {-0.625f, -0.5f}, {1, 1}, {-1, -1}}) {
        InputDeviceState state;
        state.axes[size_t(GamepadAxis::LeftX)] = c.raw;
        // A single axis reports in x, as a key or button does.
        EXPECT_NEAR(trigger.Read(state).x, c.expected, 1e-5f) << "raw " << c.raw;
    }
}

}  // namespace
}  // namespace engine
