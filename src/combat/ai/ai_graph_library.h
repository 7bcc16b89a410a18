#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/data/data_load_report.h"
#include "engine/core/runtime.h"
#include "engine/util/json_record.h"

struct AiGraph;

// The enemies' state graphs of the running app, by name: one file of combat/ai per graph,
// named after the file. Templates name them in their StateMachine component, so the graphs
// load before the templates.
class AiGraphLibrary : public engine::RuntimeService {
  public:
    static constexpr const char* kFolder = "combat/ai";

    AiGraphLibrary() = default;
    explicit AiGraphLibrary(engine::Runtime&) {}

    static AiGraphLibrary& Current() {
        return engine::Runtime::Current().Service<AiGraphLibrary>();
    }
    // Null without a runtime.
    static AiGraphLibrary* TryCurrent();

    // Every "*.json" of `contentRoot / kFolder`, in file-name order. A file with an error is
    // left out (templates naming it then fail too); warnings keep it.
    void LoadFolder(const std::filesystem::path& contentRoot, DataLoadReport& report);
    // False, with a warning, when the name is taken.
    bool Add(std::shared_ptr<const AiGraph> graph, DataLoadReport& report);
    // Null for an unknown name.
    std::shared_ptr<const AiGraph> Find(std::string_view name) const;
    size_t size() const { return graphs_.size(); }

  private:
    std::map<std::string, std::shared_ptr<const AiGraph>, std::less<>> graphs_;
};

// Reads one graph document; `source` names the file in messages. Null when it has an error.
//
//   { "_note": "...",
//     "stats": { "patrolActionTime": 0, "moveCount": 3, "moveActionTime": 0, "sightRange": 7,
//                "actDelayTime": 0.5, "attackDelay": 0.8, "moveDelayTime": 0.6 },
//     "initialState": "Look",
//     "stayMarker": "Stay",
//     "decisions": { "SeesFoe": { "type": "DetectEnemyDecision" },
//                    "CanJump": { "type": "CheckMovementTypeDecision", "requiredType": "Jump" },
//                    "Ready": { "type": "CompositeDecisionSO", "logicalOperator": "AND",
//                               "decisions": ["SeesFoe", { "decision": "CanJump", "negate": true }]
//                               } },
//     "actions": { "Look": { "type": "RecordNearCharacter" },
//                  "Vanish": { "type": "DisappearAction", "shadowDisappearTime": 0.3,
//                              "delayTime": 0.2 } },
//     "states": { "Look": { "actions": ["Look"],
//                           "transitions": [ { "logicalOperator": "AND", "decisions": ["SeesFoe"],
//                                              "trueState": "Chase", "falseState": "Stay" } ] } } }
//
// Every stat is required; so are each state's "actions" and "transitions", each
// transition's "logicalOperator" and "decisions", each asset's "type" and its own fields. A
// decision entry is a decision's name or { "decision": name, "negate": bool }; a transition
// target is a state, the stay marker, or absent / null (no change).
std::shared_ptr<const AiGraph> ReadAiGraph(const engine::Json& document, const std::string& source,
                                           std::string name, DataLoadReport& report);
