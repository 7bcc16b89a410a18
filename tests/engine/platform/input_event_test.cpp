/*
 * Checks that keys, gamepad buttons and gamepad axes convert to names and back. Loops over the
 * enums prove that the two directions agree, and fixed pairs pin particular values to particular
 * names. Lookups ignore case; a failed key lookup returns Key::Unknown, while the gamepad lookups
 * return false.
 */
#include "engine/platform/input_event.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

TEST(InputEventNames, EveryKeyRoundTripsThroughAUniqueName) {
    std::set<std::string> seen;
    // Starts at 1, so value 0 is exempt from the round trip; the gamepad loops further down start
    // at 0.
    for (int i = 1; i < int(Key::Count); ++i) {
        const Key key = Key(i);
        const std::string_view name = KeyName(key);
        ASSERT_FALSE(name.empty()) << "key " << i;
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(seen.insert(std::string(name)).second) << "duplicate name " << name;
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
}

// A round trip alone would still pass if two names were swapped consistently in both directions;
// these pairs would catch that for the keys listed.
TEST(InputEventNames, KeyNamesMatchTheEnumPositions) {
    const std::pair<Key, std::string_view> cases[] = {
        {Key::A, "A"},
        {Key::W, "W"},
        {Key::Z, "Z"},
        {Key::Num0, "0"},
        {Key::Num9, "9"},
        {Key::Up, "Up"},
        {Key::Right, "Right"},
        {Key::Space, "Space"},
        {Key::Enter, "Enter"},
        {Key::Escape, "Escape"},
        {Key::RightCtrl, "RightCtrl"},
        {Key::F1, "F1"},
        {Key::F12, "F12"},
    };
    for (auto [key, name] : cases)
        EXPECT_EQ(KeyName(key), name);
}

TEST(InputEventNames, LookupIgnoresCaseAndRejectsStrangers) {
    EXPECT_EQ(KeyFromName("w"), Key::W);
    EXPECT_EQ(KeyFromName("ESCAPE"), Key::Escape);
    EXPECT_EQ(KeyFromName("leftshift"), Key::LeftShift);
    EXPECT_EQ(KeyFromName("f10"), Key::F10);
    // Near misses: "Num0" is the enumerator, but the key's name is "0", and "Left Shift" differs
    // from an accepted spelling only by its space.
    for (std::string_view stranger : {"", "Num0", "F13", "Left Shift", "AA", "Unknownish"}) {
        EXPECT_EQ(KeyFromName(stranger), Key::Unknown) << stranger;
    }

    GamepadButton button = GamepadButton::South;
    EXPECT_TRUE(GamepadButtonFromName("dpadleft", button));
    EXPECT_EQ(button, GamepadButton::DpadLeft);
    EXPECT_FALSE(GamepadButtonFromName("Guide", button));
    EXPECT_EQ(button, GamepadButton::DpadLeft) << "a failed lookup leaves the output alone";

    GamepadAxis axis = GamepadAxis::LeftX;
    EXPECT_TRUE(GamepadAxisFromName("RIGHTTRIGGER", axis));
    EXPECT_EQ(axis, GamepadAxis::RightTrigger);
    EXPECT_FALSE(GamepadAxisFromName("Throttle", axis));
}

TEST(InputEventNames, EveryGamepadButtonAndAxisRoundTrips) {
    for (int i = 0; i < int(GamepadButton::Count); ++i) {
        // Count lies outside the loop's range, so a lookup that returned true without writing its
        // output would fail the comparison.
        GamepadButton parsed = GamepadButton::Count;
        ASSERT_TRUE(GamepadButtonFromName(GamepadButtonName(GamepadButton(i)), parsed)) << i;
        EXPECT_EQ(parsed, GamepadButton(i));
    }
    for (int i = 0; i < int(GamepadAxis::Count); ++i) {
        GamepadAxis parsed = GamepadAxis::Count;
        ASSERT_TRUE(GamepadAxisFromName(GamepadAxisName(GamepadAxis(i)), parsed)) << i;
        EXPECT_EQ(parsed, GamepadAxis(i));
    }
    EXPECT_EQ(GamepadButtonName(GamepadButton::South), "South");
    EXPECT_EQ(GamepadButtonName(GamepadButton::Back), "Back");
    EXPECT_EQ(GamepadAxisName(GamepadAxis::LeftY), "LeftY");
}

}  // namespace
}  // namespace engine
