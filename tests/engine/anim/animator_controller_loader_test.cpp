/*
 * Checks the animator controller loader on fixture files and inline JSON: names turn into indices,
 * events are sorted by time, omitted fields get defaults and mistakes come back as messages that
 * give the path to the field. A small helper joins the three sections of a document, so a case
 * spells out little more than the part it breaks. Errors make the load fail and are collected over
 * the whole document, one line each, while an unknown field only gives a warning.
 */
#include "engine/anim/animator_controller_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/content_report.h"
#include "engine/util/log.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

using testing::AnimFixture;

// The loaded parts refer to each other by index, and the checks follow that chain: a state lists
// indices into the controller's transitions, and a transition's target is an index into its
// states.
TEST(AnimatorControllerLoaderTest, LoadsAFileWithEveryNameResolved) {
    Result<AnimatorController> loaded = LoadAnimatorControllerFile(AnimFixture("hero.json"));
    ASSERT_TRUE(loaded) << loaded.error().message;
    const AnimatorController& c = loaded.value();
    EXPECT_EQ(c.name, "hero");
    EXPECT_EQ(c.states[c.defaultState].name, "Idle");

    // ParameterIndex gives a signed number, hence the cast; the lookup relies on the fixture
    // defining the parameter.
    const AnimatorParameter& direction = c.parameters[size_t(c.ParameterIndex("Direction"))];
    EXPECT_EQ(direction.kind, AnimatorParameterKind::Float);
    EXPECT_EQ(direction.defaultFloat, 2.0f);
    EXPECT_EQ(c.parameters[size_t(c.ParameterIndex("Die"))].kind, AnimatorParameterKind::Trigger);

    const AnimatorState* attack = c.FindState("Attack");
    // Has to stop the test on null, as the lines below read through the pointer.
    ASSERT_NE(attack, nullptr);
    EXPECT_FALSE(attack->loop);
    // The speed parameter is kept as an index and not as its name; -1 would mean there is none.
    EXPECT_EQ(attack->speedParameter, c.ParameterIndex("AttackSpeed"));
    // Events come out in time order whatever order the file lists them in.
    ASSERT_EQ(attack->events.size(), 3u);
    EXPECT_EQ(attack->events[0].handler, "OnChangeColorOverTime");
    EXPECT_EQ(attack->events[0].argument, 0.15f);
    EXPECT_EQ(attack->events[1].handler, "OnAttackTiming");
    // An event without an argument stays empty and does not become 0, so a receiver can tell the
    // two apart.
    EXPECT_FALSE(attack->events[1].argument.has_value());
    EXPECT_EQ(attack->events[2].handler, "OnResetColor");

    // Any-state transitions sit in the same array as the others and are listed separately by
    // index. Their source is a marker and not the index of a state, so it must not be used to look
    // one up.
    ASSERT_EQ(c.anyStateTransitions.size(), 1u);
    const AnimatorTransition& die = c.transitions[c.anyStateTransitions[0]];
    EXPECT_EQ(die.from, AnimatorTransition::kAnyState);
    EXPECT_EQ(c.states[die.to].name, "Die");
    // The default is true, so this false must have been read from the file.
    EXPECT_FALSE(die.canTransitionToSelf);
    ASSERT_EQ(die.conditions.size(), 1u);
    EXPECT_EQ(die.conditions[0].mode, AnimatorConditionMode::Trigger);

    // A state's own transitions keep file order, which decides who wins.
    const AnimatorState& idle = *c.FindState("Idle");
    ASSERT_EQ(idle.transitions.size(), 2u);
    EXPECT_EQ(c.states[c.transitions[idle.transitions[0]].to].name, "Attack");
    EXPECT_EQ(c.states[c.transitions[idle.transitions[1]].to].name, "Move");
    // The size of this list was not checked, so at() is used: an empty list throws and fails the
    // test instead of being read past its end.
    const AnimatorTransition& back = c.transitions[attack->transitions.at(0)];
    EXPECT_TRUE(back.hasExitTime);
    EXPECT_EQ(back.exitTime, 1.0f);
}

TEST(AnimatorControllerLoaderTest, AMalformedFileNamesTheFileTheRecordAndTheField) {
    std::filesystem::path file = AnimFixture("broken_unknown_parameter.json");
    Result<AnimatorController> loaded = LoadAnimatorControllerFile(file);
    ASSERT_FALSE(loaded);
    // The message narrows down step by step: file, transition with its two states, condition,
    // field, and then the problem with the offending name.
    EXPECT_EQ(loaded.error().message,
              file.string() +
                  ": transitions[0] (Idle -> Move).conditions[0]: parameter: unknown parameter "
                  "'Moving'");
    // The kind separates a file with bad content from one that is absent, so a caller can tell the
    // two apart without reading the message.
    EXPECT_EQ(loaded.error().kind, ErrorKind::InvalidArgument);

    Result<AnimatorController> missing = LoadAnimatorControllerFile(AnimFixture("absent.json"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().IsNotFound());
}

// A document with one idle state unless told otherwise.
std::string Doc(std::string parameters, std::string states, std::string transitions = "[]") {
    return R"({"parameters": )" + parameters + R"(, "states": )" + states + R"(, "transitions": )" +
           transitions + "}";
}
const std::string kIdle = R"([{"name": "Idle", "length": 0.5, "loop": true}])";
// Gives transitions two valid ends, so a case about a condition or an exit time does not also trip
// over an unknown state.
const std::string kIdleAndRun =
    R"([{"name": "Idle", "length": 0.5, "loop": true}, {"name": "Run", "length": 0.5}])";
// One parameter of each kind, so a case can pair any condition mode with a kind that fits or one
// that does not.
const std::string kParams = R"([{"name": "B", "kind": "bool"}, {"name": "I", "kind": "int"},
                                {"name": "F", "kind": "float"}, {"name": "T", "kind": "trigger"}])";

// Each document holds exactly one mistake. The loader reports all it finds and the message is
// compared in full, so a second mistake would add a line and fail the case.
TEST(AnimatorControllerLoaderTest, EachMistakeIsReportedWithItsPath) {
    struct Case {
        std::string json;
        // The path reads source, section with index, name in parentheses, nested list with index,
        // and then the field, as in "t.json: states[0] (Idle).events[0]: time". Without a name the
        // parentheses are dropped, giving "states[0]: name". A transition shows "(Idle -> Run)"
        // instead, and shows nothing there if one end is not given.
        std::string line;
    };
    const Case cases[] = {
        {"[]", "t.json: expected an object, got array"},
        {"{}", "t.json: states: missing (required)"},
        {Doc("[]", "[]"), "t.json: states: a controller needs at least one state"},
        {Doc("{}", kIdle), "t.json: parameters: expected array, got object"},
        {Doc(R"([{"name": "X", "kind": "trig"}])", kIdle),
         "t.json: parameters[0] (X): kind: unknown kind 'trig' (bool, int, float or trigger)"},
        {Doc(R"([{"name": "X", "kind": "int", "default": 1.5}])", kIdle),
         "t.json: parameters[0] (X): default: expected a whole number in the int range, got 1.5"},
        {Doc(R"([{"name": "X", "kind": "bool", "default": 1}])", kIdle),
         "t.json: parameters[0] (X): default: expected boolean, got integer"},
        {Doc(R"([{"name": "X", "kind": "bool"}, {"name": "X", "kind": "int"}])", kIdle),
         "t.json: parameters[1] (X): name: duplicate parameter 'X'"},
        {Doc("[]", R"([{"name": "Idle", "length": -1}])"),
         "t.json: states[0] (Idle): length: must not be negative, got -1"},
        {Doc("[]", R"([{"name": "Idle", "length": "long"}])"),
         "t.json: states[0] (Idle): length: expected number, got string"},
        {Doc("[]", R"([{"name": "Idle"}])"),
         "t.json: states[0] (Idle): length: missing (required)"},
        {Doc("[]", R"([{"name": "Idle", "length": 0, "loop": true}])"),
         "t.json: states[0] (Idle): length: a looping state needs a positive length"},
        {Doc("[]", R"([{"name": "Idle", "length": 1, "speed": -2}])"),
         "t.json: states[0] (Idle): speed: must not be negative, got -2"},
        {Doc("[]", R"([{"length": 1}])"), "t.json: states[0]: name: missing (required)"},
        {Doc("[]", R"([{"name": "Any", "length": 1}])"),
         "t.json: states[0] (Any): name: 'Any' names the any-state of transitions"},
        {Doc("[]", R"([{"name": "A", "length": 1}, {"name": "A", "length": 2}])"),
         "t.json: states[1] (A): name: duplicate state 'A'"},
        {Doc(kParams, R"([{"name": "Idle", "length": 1, "speedParameter": "Speed"}])"),
         "t.json: states[0] (Idle): speedParameter: unknown parameter 'Speed'"},
        {Doc(kParams, R"([{"name": "Idle", "length": 1, "speedParameter": "I"}])"),
         "t.json: states[0] (Idle): speedParameter: parameter 'I' is an int, not a float"},
        {Doc("[]", R"([{"name": "Idle", "length": 1, "events": [{"time": 1.5, "handler": "H"}]}])"),
         "t.json: states[0] (Idle).events[0]: time: must lie in 0..1, got 1.5"},
        {Doc("[]", R"([{"name": "Idle", "length": 1, "events": [{"time": 0.5}]}])"),
         "t.json: states[0] (Idle).events[0]: handler: missing (required)"},
        {Doc("[]", R"([{"name": "Idle", "length": 1, "events": [{"time": 0.5, "handler": "H",
                         "argument": "x"}]}])"),
         "t.json: states[0] (Idle).events[0]: argument: expected number, got string"},
        {R"({"defaultState": "Walk", "states": [{"name": "Idle", "length": 1}]})",
         "t.json: defaultState: unknown state 'Walk'"},
        {Doc(kParams, kIdle, R"([{"from": "Idle", "to": "Run", "conditions": [
                                  {"parameter": "B", "mode": "true"}]}])"),
         "t.json: transitions[0] (Idle -> Run): to: unknown state 'Run'"},
        {Doc(kParams, kIdle, R"([{"from": "Walk", "to": "Idle", "hasExitTime": true}])"),
         "t.json: transitions[0] (Walk -> Idle): from: unknown state 'Walk'"},
        {Doc(kParams, kIdleAndRun, R"([{"to": "Run"}])"),
         "t.json: transitions[0]: from: missing (required)"},
        {Doc(kParams, kIdleAndRun, R"([{"from": "Idle", "to": "Run", "conditions": [
                                        {"parameter": "B", "mode": "greater", "threshold": 1}]}])"),
         "t.json: transitions[0] (Idle -> Run).conditions[0]: mode: mode 'greater' does not fit "
         "the bool parameter 'B' (true or false)"},
        {Doc(kParams, kIdleAndRun, R"([{"from": "Idle", "to": "Run", "conditions": [
                                        {"parameter": "T", "mode": "true"}]}])"),
         "t.json: transitions[0] (Idle -> Run).conditions[0]: mode: mode 'true' does not fit "
         "the trigger parameter 'T' (trigger)"},
        {Doc(kParams, kIdleAndRun, R"([{"from": "Idle", "to": "Run", "conditions": [
                                        {"parameter": "F", "mode": "less"}]}])"),
         "t.json: transitions[0] (Idle -> Run).conditions[0]: threshold: missing (required)"},
        {Doc(kParams, kIdleAndRun, R"([{"from": "Idle", "to": "Run", "conditions": [
                                        {"parameter": "I", "mode": "equals", "threshold": 0.5}]}])"),
         "t.json: transitions[0] (Idle -> Run).conditions[0]: threshold: the int parameter 'I' "
         "needs a whole number, got 0.5"},
        {Doc(kParams, kIdleAndRun, R"([{"from": "Idle", "to": "Run", "conditions": [
                                        {"parameter": "B"}]}])"),
         "t.json: transitions[0] (Idle -> Run).conditions[0]: mode: missing (required)"},
        {Doc(kParams, kIdleAndRun, R"([{"from": "Any", "to": "Run"}])"),
         "t.json: transitions[0] (Any -> Run): conditions: an Any-state transition needs at least "
         "one condition"},
        {Doc(kParams, kIdleAndRun, R"([{"from": "Any", "to": "Run", "exitTime": 0.5,
                                        "conditions": [{"parameter": "T"}]}])"),
         "t.json: transitions[0] (Any -> Run): hasExitTime: an Any-state transition cannot wait "
         "for an exit time"},
        {Doc(kParams, kIdleAndRun, R"([{"from": "Idle", "to": "Run", "exitTime": -0.5}])"),
         "t.json: transitions[0] (Idle -> Run): exitTime: must not be negative, got -0.5"},
    };
    for (const Case& c : cases) {
        Result<AnimatorController> loaded = AnimatorControllerFromText(c.json, "t", "t.json");
        // Must stop here if the document loads, since there would be no error to read below. That
        // ends the remaining cases too, so the expected line is printed to show which one it was.
        ASSERT_FALSE(loaded) << c.line;
        EXPECT_EQ(loaded.error().message, c.line) << c.json;
    }
}

// One mistake in each section shows that a bad section does not keep the later ones from being
// checked.
TEST(AnimatorControllerLoaderTest, ReportsEveryProblemOfAFileAtOnce) {
    std::string json = Doc(R"([{"name": "X", "kind": "trig"}])",
                           R"([{"name": "Idle", "length": -1}, {"name": "Run", "length": 1}])",
                           R"([{"from": "Idle", "to": "Walk", "hasExitTime": true}])");
    Result<AnimatorController> loaded = AnimatorControllerFromText(json, "t", "t.json");
    ASSERT_FALSE(loaded);
    // Lines are joined by newlines in the order parameters, states, transitions. Idle has a bad
    // length but still counts as a known state, so the transition is reported only for its target
    // Walk and not for its source as well.
    EXPECT_EQ(loaded.error().message,
              "t.json: parameters[0] (X): kind: unknown kind 'trig' (bool, int, float or trigger)\n"
              "t.json: states[0] (Idle): length: must not be negative, got -1\n"
              "t.json: transitions[0] (Idle -> Walk): to: unknown state 'Walk'");
}

TEST(AnimatorControllerLoaderTest, TextThatIsNotJsonNamesTheSource) {
    Result<AnimatorController> loaded = AnimatorControllerFromText("{\"states\": [", "t", "t.json");
    ASSERT_FALSE(loaded);
    // Only the start is compared, because the rest of the message describes the syntax error and
    // its wording is not fixed here.
    EXPECT_TRUE(loaded.error().message.starts_with("t.json: ")) << loaded.error().message;
}

TEST(AnimatorControllerLoaderTest, OptionalFieldsTakeTheirDefaults) {
    // Each transition leaves out something else: the first gives only an exit time, the second
    // only the flag, and the third a condition without a mode.
    std::string json = Doc(kParams, kIdleAndRun, R"([
        {"from": "Idle", "to": "Run", "exitTime": 0.5},
        {"from": "Run", "to": "Idle", "hasExitTime": true},
        {"from": "Any", "to": "Run", "conditions": [{"parameter": "T"}]}])");
    Result<AnimatorController> loaded = AnimatorControllerFromText(json, "t", "t.json");
    ASSERT_TRUE(loaded) << loaded.error().message;
    const AnimatorController& c = loaded.value();
    EXPECT_EQ(c.defaultState, 0u);  // the first state
    const AnimatorState& run = c.states[1];
    EXPECT_FALSE(run.loop);
    EXPECT_EQ(run.speed, 1.0f);
    // -1 marks a state without a speed parameter, so it has to be checked before it is used as an
    // index.
    EXPECT_EQ(run.speedParameter, -1);
    // An exit time alone implies hasExitTime; hasExitTime alone waits for the end.
    EXPECT_TRUE(c.transitions[0].hasExitTime);
    EXPECT_EQ(c.transitions[0].exitTime, 0.5f);
    EXPECT_TRUE(c.transitions[1].hasExitTime);
    EXPECT_EQ(c.transitions[1].exitTime, 1.0f);
    // An Any-state transition may re-enter the state it is already in unless the file turns that
    // off, as the hero fixture does for Die.
    EXPECT_TRUE(c.transitions[2].canTransitionToSelf);
    // A condition on a trigger may omit its mode, since "trigger" is the only one that fits. For
    // the bool parameter B the same omission is an error, because true and false are both
    // possible.
    EXPECT_EQ(c.transitions[2].conditions[0].mode, AnimatorConditionMode::Trigger);
}

TEST(AnimatorControllerLoaderTest, UnknownFieldsAreWarnedAboutAndIgnored) {
    LogCapture log(LogCapture::Silent);
    // Two fields here are not part of a state: "sped" draws a warning, while "_note" draws none,
    // so the expected list has a single line.
    std::string json = Doc("[]", R"([{"name": "Idle", "length": 1, "sped": 2, "_note": "x"}])");
    ContentReport report;
    // The report is optional and collects warnings even when the load succeeds, which the result
    // alone would not show.
    Result<AnimatorController> loaded = AnimatorControllerFromText(json, "t", "t.json", &report);
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(report.warnings,
              std::vector<std::string>{"t.json: states[0] (Idle): sped: unknown field (ignored)"});
    EXPECT_TRUE(report.errors.empty());
    // The misspelled 2 has no effect, so the speed keeps its default of 1.
    EXPECT_EQ(loaded.value().states[0].speed, 1.0f);
    // Without a report the line is still logged.
    ASSERT_TRUE(AnimatorControllerFromText(json, "t", "t.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Content] t.json: states[0] (Idle): sped: unknown field (ignored)"));
}

}  // namespace
}  // namespace engine
