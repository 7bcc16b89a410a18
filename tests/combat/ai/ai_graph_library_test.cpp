// The graph files: the shipped ones load, and every mistake is named with its file and path.

#include "combat/ai/ai_graph_library.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/ai/ai_components.h"
#include "combat/ai/ai_graph.h"
#include "combat/ai/state_machine.h"
#include "engine/core/runtime.h"
#include "engine/core/template_library.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"

namespace {

// Joins the first error and the first warning for a failure message. Either list may be empty, and
// front() on an empty vector is undefined, so an empty list gives an empty half: a lone warning
// "w" reads " | w".
std::string FirstLines(const DataLoadReport& report) {
    return (report.errors.empty() ? "" : report.errors.front()) + " | " +
           (report.warnings.empty() ? "" : report.warnings.front());
}

// A small valid graph; each case below breaks one thing.
constexpr const char* kGraph = R"({
  "_note": "test graph",
  "stats": { "patrolActionTime": 0, "moveCount": 2, "moveActionTime": 0, "sightRange": 6,
             "actDelayTime": 0.5, "attackDelay": 0.5, "moveDelayTime": 0.5 },
  "initialState": "Watch",
  "stayMarker": "Stay",
  "decisions": {
    "HasTarget": { "type": "HasTargetDecision" },
    "Ready": { "type": "CompositeDecisionSO", "logicalOperator": "OR",
               "decisions": ["HasTarget", { "decision": "HasTarget", "negate": true }] }
  },
  "actions": {
    "Look": { "type": "RecordNearCharacter" },
    "Vanish": { "type": "DisappearAction", "shadowDisappearTime": 0.3, "delayTime": 0.2 }
  },
  "states": {
    "Watch": { "actions": ["Look"],
               "transitions": [ { "logicalOperator": "AND", "decisions": ["Ready"],
                                  "trueState": "Gone", "falseState": "Stay" } ] },
    "Gone": { "actions": ["Vanish"], "transitions": [] }
  }
})";

// Parses the text anew on every call, so a change made for one case cannot leak into the next. The
// result is null when the graph has an error, and the details are in `report`.
std::shared_ptr<const AiGraph> Read(const std::function<void(engine::Json&)>& change,
                                    DataLoadReport& report) {
    engine::Json document = engine::ParseJson(kGraph).value();
    // An empty function means the graph is read unchanged; calling an empty std::function would
    // throw.
    if (change) change(document);
    // The document is already parsed, so the path serves here as the prefix that the expected
    // messages start with.
    return ReadAiGraph(document, "combat/ai/Test.json", "Test", report);
}

// Follows the names in the text to the objects they become: states, the stay marker and nested
// decisions are all reached by pointer from the graph.
TEST(AiGraphLibraryTest, AValidGraphResolvesItsNames) {
    engine::LogCapture log(engine::LogCapture::Silent);
    DataLoadReport report;
    auto graph = Read({}, report);
    ASSERT_TRUE(graph) << FirstLines(report);
    EXPECT_TRUE(report.Clean()) << FirstLines(report);
    const StateSO* watch = graph->FindState("Watch");
    ASSERT_TRUE(watch);
    EXPECT_EQ(graph->initialState, watch);
    ASSERT_EQ(watch->transitions.size(), 1u);
    EXPECT_EQ(watch->transitions[0].trueState, graph->FindState("Gone"));
    // "Stay" is the declared stay marker and not an entry in "states", so it resolves to the
    // graph's own remainState. The comparison is by address.
    EXPECT_EQ(watch->transitions[0].falseState, &graph->remainState);
    // The entry holds a pointer to the base class, and the cast gives null unless "Ready" was
    // built as the composite type its "type" key names.
    const auto* ready =
        dynamic_cast<const CompositeDecisionSO*>(watch->transitions[0].decisions[0].decision);
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->logicalOperator, Operator::OR);
    ASSERT_EQ(ready->decisions.size(), 2u);
    // The list mixes both ways of writing an entry: a plain name, and an object with "negate".
    // This is the second one.
    EXPECT_TRUE(ready->decisions[1].negate);
    EXPECT_EQ(graph->stats.sightRange, 6);
}

// Each case applies one change to a valid document, so the first error reported must come from
// that change.
TEST(AiGraphLibraryTest, EachMistakeIsAnErrorNamingTheFileAndPath) {
    engine::LogCapture log(engine::LogCapture::Silent);
    struct Case {
        std::function<void(engine::Json&)> change;
        std::string line;  // the first error starts with it
    };
    const std::string file = "combat/ai/Test.json: ";
    for (const Case& c : {
             Case{[](engine::Json& d) { d["states"]["Watch"]["actions"][0] = "Peek"; },
                  file + "states.Watch.actions[0]: unknown action 'Peek'"},
             Case{[](engine::Json& d) {
                      d["states"]["Watch"]["transitions"][0]["decisions"][0] = "Maybe";
                  },
                  file + "states.Watch.transitions[0].decisions[0]: unknown decision 'Maybe'"},
             Case{[](engine::Json& d) { d["decisions"]["Ready"]["decisions"][0] = "Nope"; },
                  file + "decisions.Ready.decisions[0]: unknown decision 'Nope'"},
             Case{[](engine::Json& d) {
                      // A bad list element is named by its index within the path, as in
                      // "decisions[0]", while a bad field follows the path of its object after a
                      // colon, as in "transitions[0]: trueState".
                      d["states"]["Watch"]["transitions"][0]["trueState"] = "Nowhere";
                  },
                  file + "states.Watch.transitions[0]: trueState: unknown state 'Nowhere'"},
             Case{[](engine::Json& d) { d["initialState"] = "Sleep"; },
                  file + "initialState: unknown state 'Sleep'"},
             Case{[](engine::Json& d) { d["stats"].erase("moveCount"); },
                  file + "stats: moveCount: missing (required)"},
             Case{[](engine::Json& d) { d["stats"]["sightRange"] = "far"; },
                  file + "stats: sightRange: expected integer, got string"},
             Case{[](engine::Json& d) { d["actions"]["Look"]["type"] = "Peek"; },
                  file + "actions.Look: type: unknown action type 'Peek'"},
             Case{[](engine::Json& d) { d["actions"]["Vanish"].erase("delayTime"); },
                  file + "actions.Vanish: delayTime: missing (required)"},
             Case{[](engine::Json& d) { d["states"]["Gone"].erase("transitions"); },
                  file + "states.Gone: transitions: missing (required)"},
             Case{[](engine::Json& d) {
                      d["states"]["Watch"]["transitions"][0]["logicalOperator"] = "XOR";
                  },
                  file + "states.Watch.transitions[0]: logicalOperator: unknown Operator 'XOR'"},
             Case{[](engine::Json& d) { d["stayMarker"] = "Gone"; },
                  file + "stayMarker: 'Gone' is also a state"},
             Case{[](engine::Json& d) { d["decisions"]["Ready"]["decisions"][0] = "Ready"; },
                  file + "decisions.Ready.decisions: the composite decision 'Ready' includes "
                         "itself"},
         }) {
        // A new report for each case, so that front() is this case's error and not one left from
        // an earlier case.
        DataLoadReport report;
        EXPECT_FALSE(Read(c.change, report)) << c.line;
        // Fatal, because the next line reads front(), which needs at least one error.
        ASSERT_FALSE(report.errors.empty()) << c.line;
        // Compares only as many characters as the expected text has, so a message may go on after
        // it, for example with a hint.
        EXPECT_EQ(report.errors.front().substr(0, c.line.size()), c.line);
    }
    // A misspelt key is a warning and keeps the graph.
    DataLoadReport report;
    // The key is added beside the correct "actions", which stays in place. No required field is
    // missing, so the graph is still returned.
    EXPECT_TRUE(Read([](engine::Json& d) { d["states"]["Watch"]["actoins"] = 1; }, report));
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings.front(), file + "states.Watch: actoins: unknown field (ignored)");
}

// The platform is declared before the runtime because the runtime is constructed with it and must
// be destroyed first.
class ShippedGraphsTest : public ::testing::Test {
  protected:
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
};

TEST_F(ShippedGraphsTest, EveryShippedGraphLoadsAndTemplatesNameThem) {
    DataLoadReport report;
    // The graphs are loaded into the current library before any template is read: TemplateFromJson
    // is not passed a library, yet the "graph" names below must be found.
    AiGraphLibrary& library = AiGraphLibrary::Current();
    library.LoadFolder(TESSERA_DATA_DIR, report);
    EXPECT_TRUE(report.Clean()) << FirstLines(report);
    // This list is kept by hand. A graph added to the folder is loaded above, but its initial
    // state and sight range are checked only once its name is added here.
    for (const char* name : {"Ghoul", "Bat", "Frog", "Slime", "MiniSlime", "Wizard", "KingSlime"}) {
        auto graph = library.Find(name);
        ASSERT_TRUE(graph) << name;
        EXPECT_TRUE(graph->initialState) << name;
        // The accepted sight range is 6 to 9, both included.
        EXPECT_GE(graph->stats.sightRange, 6) << name;
        EXPECT_LE(graph->stats.sightRange, 9) << name;
    }

    engine::ComponentFactory factory;
    RegisterAiComponents(factory);
    // Pastes the graph name between two pieces of JSON and returns either a template or an error.
    // The name is not escaped, so it must not contain a quote or a backslash.
    auto component = [&](const char* graph) {
        return engine::TemplateFromJson(
            engine::ParseJson(std::string(R"({ "name": "Enemy_Test", "components": [
                { "type": "AIBlackboard" }, { "type": "StateMachine", "graph": ")") +
                              graph + "\" } ] }")
                .value(),
            factory, "combat/templates/Enemy_Test.json");
    };
    // Misspelt on purpose. The name is checked while the template is read, before any object
    // exists, and the index is 1 because StateMachine is the second component, counted from zero.
    auto unknown = component("Ghul");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().message,
              "combat/templates/Enemy_Test.json: components[1]: graph: unknown AI graph 'Ghul'");

    auto known = component("Ghoul");
    ASSERT_TRUE(known) << known.error().message;
    // A good name is followed one step further, to the machine on a live object.
    engine::GameObject& enemy = runtime.Instantiate(known.value(), {});
    StateMachine* machine = enemy.GetComponent<StateMachine>();
    ASSERT_TRUE(machine);
    // The graph and the initial state are compared by address: the machine must point to the
    // library's objects, not to copies. The stats are compared by value.
    EXPECT_EQ(machine->graph(), library.Find("Ghoul").get());
    EXPECT_EQ(machine->initialState, library.Find("Ghoul")->initialState);
    EXPECT_EQ(machine->aiStats.moveCount, library.Find("Ghoul")->stats.moveCount);
}

}  // namespace
