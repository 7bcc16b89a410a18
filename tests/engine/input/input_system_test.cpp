/*
 * Drives an InputSystem through whole frames of a headless runtime and checks what its queries
 * answer afterwards. Events reach the platform either queued for a clock time or pushed for the
 * next frame, and nothing is visible to the queries until a frame has run. Held state lasts across
 * frames, while the "this frame" answers hold for one frame only, so the number of frames run
 * between an event and a check matters.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include "input_test_support.h"

namespace engine {
namespace {

using testing::ButtonEvent;

// `::testing` is GoogleTest and plain `testing` is engine::testing, so the leading colons are
// needed. GoogleTest builds a new fixture for each test, so no key or map carries over.
class InputSystemTest : public ::testing::Test, public testing::InputFixture {};

// The default id 0 is the mouse in these tests; a finger gets another id.
PlatformEvent PointerEvent(PlatformEvent::Type type, Vec2 position, int id = 0) {
    PlatformEvent e;
    e.type = type;
    e.position = position;
    e.pointerId = id;
    return e;
}

TEST_F(InputSystemTest, KeyStateAndThisFrameQueriesFollowTheEvents) {
    QueueKey(0.25, Key::Space, true);
    // Stops right after the frame that polled at 0.25. One more frame would already clear the
    // pressed-this-frame answer.
    RunThrough(0.25);
    EXPECT_TRUE(input.IsKeyDown(Key::Space));
    EXPECT_TRUE(input.WasKeyPressedThisFrame(Key::Space));
    EXPECT_FALSE(input.WasKeyPressedThisFrame(Key::Enter));

    runtime.RunFrame();  // no events: "this frame" is over, the key is still down
    EXPECT_TRUE(input.IsKeyDown(Key::Space));
    EXPECT_FALSE(input.WasKeyPressedThisFrame(Key::Space));

    PlatformEvent repeat = PlatformEvent::MakeKey(Key::Space, true);
    repeat.repeat = true;
    platform.PushEvent(repeat);
    runtime.RunFrame();
    EXPECT_FALSE(input.WasKeyPressedThisFrame(Key::Space));  // auto-repeat is not a press

    platform.PushEvent(PlatformEvent::MakeKey(Key::Space, false));
    runtime.RunFrame();
    EXPECT_FALSE(input.IsKeyDown(Key::Space));
    EXPECT_TRUE(input.WasKeyReleasedThisFrame(Key::Space));
}

TEST_F(InputSystemTest, NothingCountsAsPressedBeforeTheFirstFrame) {
    EXPECT_FALSE(input.WasKeyPressedThisFrame(Key::A));
    EXPECT_FALSE(input.WasButtonPressedThisFrame(GamepadButton::South));
    EXPECT_FALSE(input.WasPointerPressedThisFrame());
    EXPECT_FALSE(input.WasPointerReleasedThisFrame());
}

TEST_F(InputSystemTest, StateIsAlreadyUpdatedWhenComponentsUpdate) {
    struct Reader : Component {
        bool sawDown = false;
        void Update() override {
            // Sampled inside Update, because a query made after RunFrame could not tell whether
            // the input was polled before or after the components ran.
            sawDown = Runtime::Current().Service<InputSystem>().WasKeyPressedThisFrame(Key::W);
        }
    };
    Reader& reader = runtime.CreateGameObject("reader").AddComponent<Reader>();
    QueueKey(0, Key::W, true);
    runtime.RunFrame();
    EXPECT_TRUE(reader.sawDown);
}

TEST_F(InputSystemTest, GamepadButtonsAndAxes) {
    Queue(0, ButtonEvent(GamepadButton::South, true));
    Queue(0, testing::AxisEvent(GamepadAxis::RightTrigger, 0.75f));
    runtime.RunFrame();
    EXPECT_TRUE(input.IsButtonDown(GamepadButton::South));
    EXPECT_TRUE(input.WasButtonPressedThisFrame(GamepadButton::South));
    EXPECT_FLOAT_EQ(input.Axis(GamepadAxis::RightTrigger), 0.75f);
    platform.PushEvent(testing::AxisEvent(GamepadAxis::LeftX, 7.0f));  // out of range
    runtime.RunFrame();
    // The pushed 7.0 is clamped to the end of the range, not dropped: a dropped event would leave
    // the axis at rest.
    EXPECT_FLOAT_EQ(input.Axis(GamepadAxis::LeftX), 1.0f);
}

TEST_F(InputSystemTest, PointerPositionAndPresses) {
    using Type = PlatformEvent::Type;
    // A move alone creates the entry for pointer 0 without pressing it.
    Queue(0, PointerEvent(Type::PointerMove, {10, 20}));
    runtime.RunFrame();
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 20));
    EXPECT_FALSE(input.IsPointerDown());

    platform.PushEvent(PointerEvent(Type::PointerDown, {100, 50}, 3));  // a finger
    runtime.RunFrame();
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_TRUE(input.WasPointerPressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 50));
    // Pointer 0 from the earlier move and finger 3 are tracked side by side.
    EXPECT_EQ(input.pointers().size(), 2u);

    platform.PushEvent(PointerEvent(Type::PointerUp, {101, 52}, 3));
    runtime.RunFrame();
    EXPECT_FALSE(input.IsPointerDown());
    EXPECT_TRUE(input.WasPointerReleasedThisFrame());
    EXPECT_FALSE(input.WasPointerPressedThisFrame());
    ASSERT_EQ(input.pointers().size(), 1u);  // the lifted finger is gone, the mouse stays
    EXPECT_EQ(input.pointers()[0].id, 0);
}

TEST_F(InputSystemTest, FindsMapsAndActionsByName) {
    AddGamePlay();
    EXPECT_NE(input.FindMap("GamePlay"), nullptr);
    EXPECT_EQ(input.FindAction("GamePlay/Move"), input.FindMap("GamePlay")->FindAction("Move"));
    // A bare action name is enough to find the action; the map prefix is optional.
    EXPECT_EQ(input.FindAction("Move"), input.FindAction("GamePlay/Move"));
    // A prefix naming an unknown map gives null and does not fall back to the bare name, although
    // a Move exists.
    EXPECT_EQ(input.FindAction("UI/Move"), nullptr);
    EXPECT_EQ(input.FindAction("Jump"), nullptr);

    // A map of the same name replaces the old one, disabling it first.
    input.FindMap("GamePlay")->Enable();
    QueueKey(0, Key::W, true);
    runtime.RunFrame();
    // Pressing W gives two calls, started and performed. The key stays held, so disabling the map
    // has something to cancel.
    ASSERT_EQ(moveCalls.size(), 2u);
    input.AddMap(InputActionMap("GamePlay"));
    ASSERT_EQ(moveCalls.size(), 3u);
    EXPECT_EQ(moveCalls[2].phase, InputActionPhase::Canceled);
    // The replacement map has no actions, so the lookup shows that the old Move went with the old
    // map.
    EXPECT_EQ(input.FindAction("GamePlay/Move"), nullptr);
}

TEST(InputSystemLifetime, ServiceLeavesWithTheRuntime) {
    // Declared outside the inner block so that it outlives the first runtime and can serve the
    // second.
    NullPlatform platform;
    {
        Runtime runtime(platform);
        InputSystem& input = runtime.Service<InputSystem>();
        input.AddMap(testing::InputFixture::MakeGamePlayMap()).Enable();
        // W is never released, so any key state surviving the first runtime would show as down at
        // the end.
        platform.QueueEvent(0, PlatformEvent::MakeKey(Key::W, true));
        runtime.RunFrame();
    }
    // A second runtime on the same platform starts from nothing.
    Runtime runtime(platform);
    InputSystem& input = runtime.Service<InputSystem>();
    runtime.RunFrame();
    EXPECT_FALSE(input.IsKeyDown(Key::W));
}

}  // namespace
}  // namespace engine
