/*
 * Connects the AI components to the template files. FindGraph resolves the graph name for both
 * StateMachine callbacks, so building an object and checking a template report the same warnings.
 */
#include "combat/ai/ai_components.h"

#include <memory>
#include <string>

#include "combat/ai/ai_blackboard.h"
#include "combat/ai/ai_graph.h"
#include "combat/ai/ai_graph_library.h"
#include "combat/ai/state_machine.h"
#include "engine/util/text.h"

namespace {

struct StateMachineFields {
    std::string graph;
    TESSERA_FIELDS(graph)
};

// Gives null together with a warning when the name is absent or unknown, and also null when no
// library can be reached.
std::shared_ptr<const AiGraph> FindGraph(const engine::Json& json, engine::JsonReadReport& report) {
    StateMachineFields f;
    engine::ApplyJson(f, json, report);
    if (!json.contains("graph")) {
        report.warnings.push_back("graph: missing (required): the name of a graph of " +
                                  std::string(AiGraphLibrary::kFolder));
        return nullptr;
    }
    AiGraphLibrary* library = AiGraphLibrary::TryCurrent();
    std::shared_ptr<const AiGraph> graph = library ? library->Find(f.graph) : nullptr;
    // The missing key has returned above, so the const subscript finds a value here. A value that
    // is not a string gets no warning about an unknown name.
    if (!graph && json["graph"].is_string())
        report.warnings.push_back("graph: unknown AI graph " + engine::Quoted(f.graph));
    return graph;
}

}  // namespace

void RegisterAiComponents(engine::ComponentFactory& factory) {
    factory.Register(
        "StateMachine",
        [](engine::GameObject& object, const engine::Json& json, engine::JsonReadReport& report) {
            // The machine receives shared ownership of the graph, or null when the lookup failed.
            object.AddComponent<StateMachine>().UseGraph(FindGraph(json, report));
        },
        [](const engine::Json& json, engine::JsonReadReport& report) { FindGraph(json, report); });
    factory.Register<AIBlackboard>("AIBlackboard");
}
