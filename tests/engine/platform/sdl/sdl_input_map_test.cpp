/*
 * Checks how SDL's scancodes, controller buttons and stick values become the engine's keys,
 * buttons and axis positions. The tests hand constants straight to the mapping functions, so they
 * need no window, controller or SDL start-up.
 */
#include "engine/platform/sdl/sdl_input_map.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SdlInputMap, KeysFollowPhysicalPositions) {
    // A scancode names a place on the keyboard, not the letter printed there. Both Enter keys give
    // one Key, while F13 and Caps Lock have no counterpart and give Unknown.
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_RCTRL, Key::RightCtrl},
        {SDL_SCANCODE_F13, Key::Unknown},
        {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
    };
    for (auto [scancode, key] : cases) {
        EXPECT_EQ(KeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
    }
}

TEST(SdlInputMap, ControllerButtonsUsePositionNames) {
    // Count is none of the expected buttons, so a call that returned true without writing its
    // result would fail the comparison.
    GamepadButton button = GamepadButton::Count;
    ASSERT_TRUE(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_A, button));
    EXPECT_EQ(button, GamepadButton::South);
    ASSERT_TRUE(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_Y, button));
    EXPECT_EQ(button, GamepadButton::North);
    ASSERT_TRUE(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_LEFT, button));
    EXPECT_EQ(button, GamepadButton::DpadLeft);
    // A button without a counterpart is reported by the return value, so a caller has to test that
    // before using button.
    EXPECT_FALSE(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_GUIDE, button));

    GamepadAxis axis = GamepadAxis::Count;
    ASSERT_TRUE(GamepadAxisFromSdl(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, axis));
    EXPECT_EQ(axis, GamepadAxis::RightTrigger);
}

TEST(SdlInputMap, AxesNormaliseWithUpPositive) {
    struct Case {
        GamepadAxis axis;
        Sint16 raw;
        float expected;
    };
    // Values are divided by 32767, so -32768 would come out just past -1 and has to be clamped.
    // The Y axes also change sign: -16384 becomes about +0.5. Triggers have no negative half, so
    // -5 becomes 0.
    const Case cases[] = {
        {GamepadAxis::LeftX, 32767, 1.0f},     {GamepadAxis::LeftX, -32768, -1.0f},
        {GamepadAxis::LeftX, 0, 0.0f},         {GamepadAxis::RightX, 16384, 16384 / 32767.0f},
        {GamepadAxis::LeftY, -32768, 1.0f},  // SDL's up is negative
        {GamepadAxis::LeftY, 32767, -1.0f},    {GamepadAxis::RightY, -16384, 16384 / 32767.0f},
        {GamepadAxis::LeftTrigger, 0, 0.0f},   {GamepadAxis::LeftTrigger, 32767, 1.0f},
        {GamepadAxis::RightTrigger, -5, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(NormalizeAxis(c.axis, c.raw), c.expected)
            << GamepadAxisName(c.axis) << " " << c.raw;
    }
}

}  // namespace
}  // namespace engine
