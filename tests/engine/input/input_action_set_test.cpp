/*
 * Tests reading input actions from JSON, both from the data file the engine ships and from small
 * documents written in the tests. Load reads a path and Parse takes text plus a source name, and
 * both return either a set of maps or an error. The tests look at a loaded set directly, or move
 * its maps into an input system and replay device events through them. The failing documents fix
 * the exact messages, which lead with the source name and then, where there is one, the path of
 * the field. Unknown fields are not failures; they go to an optional ContentReport as warnings.
 */
#include "engine/input/input_action_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/content_report.h"
#include "input_test_support.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// TESSERA_DATA_DIR has to be defined by the build as a string literal, so the test does not depend
// on the working directory.
const std::string kShippedFile = std::string(TESSERA_DATA_DIR) + "/engine/input_actions.json";

TEST(InputActionSetLoad, ShippedFileHoldsTheGamePlayMoveAction) {
    auto set = InputActionSet::Load(kShippedFile);
    ASSERT_TRUE(set.ok()) << set.error().message;
    EXPECT_EQ(set.value().controlSchemes,
              (std::vector<std::string>{"Keyboard_P1", "Keyboard_P2", "Gamepad"}));
    InputActionMap* gamePlay = set.value().FindMap("GamePlay");
    ASSERT_NE(gamePlay, nullptr);
    const InputAction* move = gamePlay->FindAction("Move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->kind(), InputActionKind::Vector2);
    EXPECT_TRUE(move->initialStateCheck());
    // Collects one scheme per binding, in file order. Gamepad appears three times because several
    // bindings may share a scheme. The indexes used below rely on this order, so reordering the
    // shipped file breaks them.
    std::vector<std::string> schemes;
    for (const InputBinding& b : move->bindings())
        schemes.push_back(b.controlScheme);
    EXPECT_EQ(schemes, (std::vector<std::string>{"Keyboard_P1", "Keyboard_P2", "Gamepad", "Gamepad",
                                                 "Gamepad"}));
    // Describe gives a readable form of a binding, with the deadzone included for a stick.
    EXPECT_EQ(move->bindings()[4].Describe(), "stick Joystick (deadzone 0.2)");
    EXPECT_EQ(move->bindings()[0].Describe(),
              "composite(up Keyboard/W, down Keyboard/S, left Keyboard/A, right Keyboard/D)");
    EXPECT_EQ(move->bindings()[3].shape, InputBinding::Shape::Stick);
    EXPECT_FLOAT_EQ(move->bindings()[3].deadzone, 0.2f);
    EXPECT_NE(set.value().FindMap("UI"), nullptr);
}

// The loaded maps behave like the ones built in code: every scheme moves the player.
TEST(InputActionSetLoad, LoadedMoveActionAnswersEveryScheme) {
    testing::InputFixture fixture;
    auto set = InputActionSet::Load(kShippedFile);
    ASSERT_TRUE(set.ok()) << set.error().message;
    // The maps now belong to the fixture's input, so the map is looked up there and not in the
    // set.
    set.value().MoveInto(fixture.input);
    InputActionMap* map = fixture.input.FindMap("GamePlay");
    ASSERT_NE(map, nullptr);
    // Recording starts before the map is enabled and before any event is queued, so no call is
    // missed.
    fixture.Record(*map->FindAction("Move"), fixture.moveCalls);
    map->Enable();

    // Each press is released before the next control is used. The action falls back to rest in
    // between, so every control gives a Started call of its own.
    fixture.QueueKey(0.25, Key::D, true);
    fixture.QueueKey(0.50, Key::D, false);
    fixture.QueueKey(0.75, Key::Left, true);
    fixture.QueueKey(1.00, Key::Left, false);
    fixture.Queue(1.25, testing::ButtonEvent(GamepadButton::DpadDown, true));
    fixture.Queue(1.50, testing::ButtonEvent(GamepadButton::DpadDown, false));
    // With the deadzone of 0.2 this tilt reads (0.6 - 0.2) / 0.8 = 0.5. In the same way the
    // joystick's -0.8 further down reads -0.75.
    fixture.Queue(1.75, testing::AxisEvent(GamepadAxis::LeftY, 0.6f));
    fixture.Queue(2.00, testing::AxisEvent(GamepadAxis::LeftY, 0));
    // A joystick that is not a gamepad plays under the gamepad's scheme.
    fixture.Queue(2.25, testing::JoystickEvent(JoystickAxis::StickX, -0.8f));
    fixture.Queue(2.50, testing::JoystickEvent(JoystickAxis::StickX, 0));
    // A tilt of 0.1 is inside the deadzone, so it must not add a sixth start.
    fixture.Queue(2.75, testing::JoystickEvent(JoystickAxis::StickY, 0.1f));
    fixture.RunThrough(2.75);

    std::vector<std::string> schemes;
    std::vector<Vec2> values;
    for (const testing::ActionCall& c : fixture.moveCalls) {
        // Performed and Canceled calls are skipped, which leaves one entry for each control used.
        if (c.phase != InputActionPhase::Started) continue;
        schemes.push_back(c.scheme);
        values.push_back(c.value);
    }
    EXPECT_EQ(schemes, (std::vector<std::string>{"Keyboard_P1", "Keyboard_P2", "Gamepad", "Gamepad",
                                                 "Gamepad"}));
    const std::vector<Vec2> expected = {{1, 0}, {-1, 0}, {0, -1}, {0, 0.5f}, {-0.75f, 0}};
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(Vec2::Distance(values[i], expected[i]), 1e-5f) << "start " << i;
}

// A minimal valid document with one binding spliced in.
std::string WithBinding(const std::string& binding, const std::string& type = "Vector2") {
    // The binding text goes in as it is, so it must be valid JSON unless the test wants an error,
    // and several objects separated by commas give several bindings. The type lands between quotes
    // and needs none of its own.
    return R"({"controlSchemes": ["Keyboard_P1", "Gamepad"], "maps": [{"name": "GamePlay",
      "actions": [{"name": "Move", "type": ")" +
           type + R"(", "bindings": [)" + binding + "]}]}]}";
}

struct BadDocument {
    // A complete document, often made by WithBinding, but written out in full where the mistake
    // lies outside a binding.
    std::string text;
    std::string error;  // the whole expected message after "bad.json: "
};

TEST(InputActionSetParse, ProblemsNameTheSourceAndTheField) {
    // Path of the one binding that WithBinding inserts; most expected messages start with it.
    const std::string b = "maps[0].actions[0].bindings[0]";
    // The cases go from the inside out: keys and fields of a binding, then the fit between binding
    // and action type, then names, duplicates and the document's outer shape. A path names a list
    // entry only when the field was written as a list, so "up" gives composite.up while the second
    // key in a list gives composite.up[1].
    const std::vector<BadDocument> cases = {
        {WithBinding(R"({"scheme": "Keyboard_P1", "composite": {"up": "Keyboard/Q1",
            "down": "Keyboard/S", "left": "Keyboard/A", "right": "Keyboard/D"}})"),
         b + ": composite.up: unknown key 'Q1'"},
        {WithBinding(R"({"scheme": "Keyboard_P1", "composite": {"up": ["Keyboard/W", "Pad/X"],
            "down": "Keyboard/S", "left": "Keyboard/A", "right": "Keyboard/D"}})"),
         b + ": composite.up[1]: unknown device 'Pad' (expected Keyboard or Gamepad)"},
        {WithBinding(R"({"scheme": "Keyboard_P1", "composite": {"up": "Keyboard/W",
            "down": "Keyboard/S", "left": "Keyboard/A"}})"),
         b + ": composite.right: missing (required)"},
        {WithBinding(R"({"scheme": "Gamepad", "composite": {"up": "Gamepad/LeftY",
            "down": "Gamepad/DpadDown", "left": "Gamepad/DpadLeft", "right": "Gamepad/DpadRight"}})"),
         b + ": composite.up: composite parts are keys or gamepad buttons, not the axis "
             "Gamepad/LeftY"},
        {WithBinding(R"({"scheme": "Keyboard_p1", "stick": "Left"})"),
         b + ": scheme: unknown control scheme 'Keyboard_p1' (not in controlSchemes)"},
        {WithBinding(R"({"scheme": "Gamepad", "stick": "Middle"})"),
         b + ": stick: unknown stick 'Middle' (expected Left, Right or Joystick)"},
        {WithBinding(R"({"scheme": "Gamepad", "stick": "Left", "deadzone": 1.5})"),
         b + ": deadzone: must be at least 0 and below 1"},
        {WithBinding(R"({"scheme": "Gamepad", "stick": "Left", "deadzone": "big"})"),
         b + ": deadzone: expected number, got string"},
        {WithBinding(R"({"scheme": 3, "stick": "Left"})"),
         b + ": scheme: expected string, got integer"},
        {WithBinding("7"), b + ": expected an object, got integer"},
        {WithBinding(R"({"scheme": "Gamepad"})"),
         b + ": needs exactly one of \"control\", \"composite\" and \"stick\""},
        {WithBinding(R"({"scheme": "Gamepad", "stick": "Left", "control": "Gamepad/South"})"),
         b + ": needs exactly one of \"control\", \"composite\" and \"stick\""},
        {WithBinding(R"({"scheme": "Keyboard_P1", "control": "Keyboard/W"})"),
         b + ": a Vector2 action takes \"composite\" or \"stick\" bindings"},
        {WithBinding(R"({"scheme": "Gamepad", "stick": "Left"})", "Button"),
         b + ": a Button action takes \"control\" bindings"},
        {WithBinding(R"({"scheme": "Keyboard_P1", "control": "Keyboard/Enter", "deadzone": 0.1})",
                     "Button"),
         b + ": deadzone: applies only to axes and sticks, not to Keyboard/Enter"},
        {WithBinding(R"({"scheme": "Gamepad", "control": "Gamepad/Select"})", "Button"),
         b + ": control: unknown gamepad button or axis 'Select'"},
        {WithBinding(R"({"scheme": "Keyboard_P1", "control": 5})", "Button"),
         b + ": control: expected a control path string, got integer"},
        {WithBinding("", "Trigger"),
         "maps[0].actions[0] 'Move': type: unknown action type 'Trigger' (expected Button, Value "
         "or "
         "Vector2)"},
        {R"({"controlSchemes": [], "maps": [{"actions": []}]})",
         "maps[0]: name: missing (required)"},
        {R"({"controlSchemes": [], "maps": [{"name": "A", "actions": []},
            {"name": "A", "actions": []}]})",
         "maps[1] 'A': name: map 'A' is defined twice"},
        {R"({"controlSchemes": [], "maps": [{"name": "A", "actions": [
            {"name": "X", "type": "Button", "bindings": []},
            {"name": "X", "type": "Button", "bindings": []}]}]})",
         "maps[0].actions[1] 'X': name: action 'X' is defined twice"},
        {R"({"controlSchemes": ["P", "P"], "maps": []})",
         "controlSchemes[1]: scheme 'P' is listed twice"},
        {R"({"maps": []})", "controlSchemes: missing (required)"},
        {R"({"controlSchemes": [], "maps": {}})", "maps: expected array, got object"},
        {R"([1, 2])", "expected an object, got array"},
    };
    for (const BadDocument& c : cases) {
        auto set = InputActionSet::Parse(c.text, "bad.json");
        ASSERT_FALSE(set.ok()) << c.error;
        // Comparing the whole message also proves that one mistake gives one line and does not set
        // off further complaints.
        EXPECT_EQ(set.error().message, "bad.json: " + c.error);
        // Bad content is reported as InvalidArgument, whichever level of the document it is in.
        EXPECT_EQ(set.error().kind, ErrorKind::InvalidArgument);
    }
}

// Parsing goes on after a problem, so an author sees them all in one run. Here two bad keys in one
// composite and a bad scheme in the next binding give three lines.
TEST(InputActionSetParse, EveryProblemOfADocumentIsListed) {
    auto set = InputActionSet::Parse(
        WithBinding(R"({"scheme": "Keyboard_P1", "composite": {"up": "Keyboard/Q1",
            "down": "Keyboard/Q2", "left": "Keyboard/A", "right": "Keyboard/D"}},
            {"scheme": "Nobody", "stick": "Left"})"),
        "bad.json");
    ASSERT_FALSE(set.ok());
    const std::string b = "bad.json: maps[0].actions[0].bindings";
    // Problems come in document order, joined by line breaks with none at the end, and each line
    // repeats the source name and path so that it can be read alone.
    EXPECT_EQ(set.error().message,
              b + "[0]: composite.up: unknown key 'Q1'\n" + b +
                  "[0]: composite.down: unknown key 'Q2'\n" + b +
                  "[1]: scheme: unknown control scheme 'Nobody' (not in controlSchemes)");
}

TEST(InputActionSetParse, MalformedJsonNamesTheSource) {
    auto set = InputActionSet::Parse("{\"maps\": [", "broken.json");
    ASSERT_FALSE(set.ok());
    // rfind with start 0 can match only at the beginning, so this is a prefix test. The rest of
    // the message is left open and printed on failure.
    EXPECT_EQ(set.error().message.rfind("broken.json: ", 0), 0u) << set.error().message;
}

TEST(InputActionSetParse, UnknownFieldsWarnAndOptionalFieldsApply) {
    // Warnings are collected here because Parse still succeeds; the returned set says nothing
    // about the ignored field.
    ContentReport report;
    // The lower-case "button" and "gamepad/south" are accepted as Button and South. Scheme names
    // are stricter: "Keyboard_p1" is refused above when the list has "Keyboard_P1".
    auto set = InputActionSet::Parse(
        R"({"controlSchemes": ["Gamepad"], "maps": [{"name": "UI", "actions": [
            {"name": "Submit", "type": "button", "initialStateCheck": true, "colour": "red",
             "bindings": [{"control": "gamepad/south"},
                          {"scheme": "Gamepad", "control": "Gamepad/RightTrigger",
                           "deadzone": 0.25}]}]}]})",
        "ui.json", &report);
    ASSERT_TRUE(set.ok()) << set.error().message;
    const InputAction* submit = set.value().FindMap("UI")->FindAction("Submit");
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->kind(), InputActionKind::Button);
    EXPECT_TRUE(submit->initialStateCheck());
    // The count is checked first because the next lines index both bindings.
    ASSERT_EQ(submit->bindings().size(), 2u);
    EXPECT_EQ(submit->bindings()[0].controlScheme, "");  // shared
    EXPECT_EQ(submit->bindings()[0].control, InputControl::OfButton(GamepadButton::South));
    EXPECT_FLOAT_EQ(submit->bindings()[1].deadzone, 0.25f);

    // The warning names the action as well as its index, and it is the only one, so the optional
    // fields that are known raise none.
    EXPECT_EQ(report.warnings, std::vector<std::string>{"ui.json: maps[0].actions[0] 'Submit': "
                                                        "colour: unknown field (ignored)"});
    EXPECT_TRUE(report.errors.empty());
}

TEST(InputActionSetLoad, MissingFileIsNotFound) {
    // A temporary folder of the test's own, in which no such file has been written.
    testing::TempFolder folder;
    auto set = InputActionSet::Load(folder / "none.json");
    ASSERT_FALSE(set.ok());
    // A missing file can be told apart from a file with bad content, which gives InvalidArgument.
    EXPECT_TRUE(set.error().IsNotFound());
}

}  // namespace
}  // namespace engine
