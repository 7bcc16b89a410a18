/*
 * Builds enemy state graphs from JSON files and keeps them by name. LoadFolder reads each
 * document, ReadAiGraph runs a GraphReader over it, and Add stores the finished graph for Find to
 * share out. The reader creates assets first and links them by name afterwards, so its steps
 * depend on their order: decisions and actions before states, composite entries once all decisions
 * exist, the cycle check last. Errors are collected in the report instead of stopping at the
 * first, and a document that added one yields no graph.
 */
#include "combat/ai/ai_graph_library.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "combat/ai/ai_decisions.h"
#include "combat/ai/ai_graph.h"
#include "combat/ai/attack_actions.h"
#include "combat/ai/move_actions.h"
#include "combat/ai/record_actions.h"
#include "core/data/content_document.h"
#include "core/data/record_reader.h"
#include "engine/util/text.h"

namespace {

using Json = engine::Json;

using engine::Quoted;

// ---- asset kinds

using ActionMaker = std::function<std::unique_ptr<ActionSO>(RecordReader&)>;
using DecisionMaker = std::function<std::unique_ptr<DecisionSO>(RecordReader&)>;

// Maker for an action kind without fields of its own. The reader goes unused here, so a stray
// field in the record is left for the caller's WarnUnreadFields.
template <class T>
std::unique_ptr<ActionSO> Plain(RecordReader&) {
    return std::make_unique<T>();
}

template <class T>
std::unique_ptr<DecisionSO> PlainDecision(RecordReader&) {
    return std::make_unique<T>();
}

// The action types a graph file may name. A new kind needs an entry here before a file can use it,
// and the unknown type message lists the entries in this order. The table is built on the first
// call and then stays, so pointers into it remain valid.
const std::vector<std::pair<std::string_view, ActionMaker>>& ActionKinds() {
    static const std::vector<std::pair<std::string_view, ActionMaker>> kinds = {
        {"RecordNearCharacter", Plain<RecordNearCharacter>},
        {"RecordPossibleAttack", Plain<RecordPossibleAttack>},
        {"RecordClearAction", Plain<RecordClearAction>},
        {"SetActDelayTimeAction", Plain<SetActDelayTimeAction>},
        {"PatrolAction", Plain<PatrolAction>},
        {"ChaseTargetAction", Plain<ChaseTargetAction>},
        {"FindBestPositionAction", Plain<FindBestPositionAction>},
        {"AttackAction", Plain<AttackAction>},
        {"JumpAttackAction",
         [](RecordReader& r) -> std::unique_ptr<ActionSO> {
             auto action = std::make_unique<JumpAttackAction>();
             r.Read("shadowAppearTime", action->shadowAppearTime, RecordReader::Required);
             return action;
         }},
        {"DisappearAction",
         [](RecordReader& r) -> std::unique_ptr<ActionSO> {
             auto action = std::make_unique<DisappearAction>();
             r.Read("shadowDisappearTime", action->shadowDisappearTime, RecordReader::Required);
             r.Read("delayTime", action->delayTime, RecordReader::Required);
             return action;
         }},
    };
    return kinds;
}

constexpr std::string_view kComposite = "CompositeDecisionSO";

// The decision counterpart of ActionKinds, with the same lifetime.
const std::vector<std::pair<std::string_view, DecisionMaker>>& DecisionKinds() {
    static const std::vector<std::pair<std::string_view, DecisionMaker>> kinds = {
        {"AttackableDecision", PlainDecision<AttackableDecision>},
        {"CheckMovementTypeDecision",
         [](RecordReader& r) -> std::unique_ptr<DecisionSO> {
             auto decision = std::make_unique<CheckMovementTypeDecision>();
             r.ReadEnum("requiredType", decision->requiredType, RecordReader::Required);
             return decision;
         }},
        {"DetectEnemyDecision", PlainDecision<DetectEnemyDecision>},
        {"HasTargetDecision", PlainDecision<HasTargetDecision>},
        {"IsActionDecision", PlainDecision<IsActionDecision>},
        // Its entries name other decisions and are read once every decision exists.
        {kComposite, PlainDecision<CompositeDecisionSO>},
    };
    return kinds;
}

// A linear search that returns a pointer into the table, or null for an unknown type. The table
// must outlive the result, which the static tables do.
template <class Maker>
const Maker* FindKind(const std::vector<std::pair<std::string_view, Maker>>& kinds,
                      std::string_view type) {
    for (const auto& [name, maker] : kinds)
        if (name == type) return &maker;
    return nullptr;
}

// Joins the names for an error message: kinds A and B give "A, B", with no separator before the
// first.
template <class Maker>
std::string KindList(const std::vector<std::pair<std::string_view, Maker>>& kinds) {
    std::string out;
    for (const auto& [name, maker] : kinds)
        out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// ---- the reader of one file

class GraphReader {
  public:
    // The document, source and report are kept by reference, so they must outlive the reader.
    GraphReader(const Json& document, const std::string& source, std::string name,
                DataLoadReport& report)
        : document_(document), source_(source), report_(report) {
        graph_->name = std::move(name);
    }

    std::shared_ptr<const AiGraph> Read() {
        // The report may already hold errors from other files, so only growth counts. With 3
        // errors before, 3 after still returns this graph, while 4 discards it.
        const size_t errorsBefore = report_.errors.size();
        RecordReader root(document_, source_, "", report_, "");
        if (!root.IsObject()) return nullptr;
        ReadStats(root);
        ReadDecisions(root);
        ReadActions(root);
        ReadStates(root);
        // Transitions keep pointers to composites, not copies, so filling in the entries after the
        // states have been read still reaches them.
        ReadCompositeEntries();
        CheckCompositeCycles();
        // Comes after the steps that read from the root, so that fields they used are not reported
        // as unread.
        root.WarnUnreadFields();
        if (report_.errors.size() != errorsBefore) return nullptr;
        return graph_;
    }

  private:
    // "combat/ai/Ghoul.json: states.Chase: actions[1]: ..." and the like.
    void ErrorAt(const std::string& path, const std::string& message) {
        report_.Error(source_ + ": " + path + ": " + message);
    }

    // An empty path gives the key alone; "states" and "Chase" give "states.Chase".
    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

    // A keyed table ("decisions", "actions", "states"): an object of records.
    const Json* Table(RecordReader& root, std::string_view key, RecordReader::Presence presence) {
        const Json* table = root.Field(key, presence);
        // Null covers both an absent table and one of the wrong type, so callers need a single
        // check.
        if (table && !table->is_object()) {
            root.FieldError(key, "expected an object of named records, got " +
                                     std::string(engine::JsonTypeName(*table)));
            return nullptr;
        }
        return table;
    }

    void ReadStats(RecordReader& root) {
        const Json* stats = root.Field("stats", RecordReader::Required);
        if (!stats) return;
        RecordReader r(*stats, source_, "stats", report_, "");
        if (!r.IsObject()) return;
        AiStats& s = graph_->stats;
        r.Read("patrolActionTime", s.patrolActionTime, RecordReader::Required);
        r.Read("moveCount", s.moveCount, RecordReader::Required);
        r.Read("moveActionTime", s.moveActionTime, RecordReader::Required);
        r.Read("sightRange", s.sightRange, RecordReader::Required);
        r.Read("actDelayTime", s.actDelayTime, RecordReader::Required);
        r.Read("attackDelay", s.attackDelay, RecordReader::Required);
        r.Read("moveDelayTime", s.moveDelayTime, RecordReader::Required);
        r.WarnUnreadFields();
    }

    void ReadDecisions(RecordReader& root) {
        const Json* table = Table(root, "decisions", RecordReader::Optional);
        if (!table) return;
        for (const auto& [key, record] : table->items()) {
            const std::string path = Join("decisions", key);
            RecordReader r(record, source_, path, report_, "");
            // A bad record is skipped rather than ending the loop, so one load can report the
            // mistakes of several records.
            if (!r.IsObject()) continue;
            std::string type;
            if (!r.Read("type", type, RecordReader::Required)) continue;
            const DecisionMaker* make = FindKind(DecisionKinds(), type);
            if (!make) {
                r.FieldError("type", "unknown decision type " + Quoted(type) +
                                         " (known: " + KindList(DecisionKinds()) + ")");
                continue;
            }
            std::unique_ptr<DecisionSO> decision = (*make)(r);
            decision->name = key;
            if (type == kComposite) {
                // The cast holds because the kComposite entry makes exactly this class. The
                // entries may name decisions further down the table, so only their place in the
                // document is remembered; it is null when the array could not be read.
                auto* composite = static_cast<CompositeDecisionSO*>(decision.get());
                r.ReadEnum("logicalOperator", composite->logicalOperator, RecordReader::Required);
                const Json* entries = r.Array("decisions", RecordReader::Required);
                composites_.push_back({composite, entries, path});
            }
            // Must follow the composite's own reads, or logicalOperator and decisions would be
            // reported as unread.
            r.WarnUnreadFields();
            // The plain pointer is stored before the move, which empties the local unique_ptr. The
            // object itself stays put on the heap, so the pointer is good for as long as the graph
            // lives.
            decisionsByName_.emplace(key, decision.get());
            graph_->decisions.push_back(std::move(decision));
        }
    }

    // Fills actionsByName_, which ReadState searches, so it has to run before ReadStates. The
    // graph owns the actions and the map only borrows them.
    void ReadActions(RecordReader& root) {
        const Json* table = Table(root, "actions", RecordReader::Optional);
        if (!table) return;
        for (const auto& [key, record] : table->items()) {
            RecordReader r(record, source_, Join("actions", key), report_, "");
            if (!r.IsObject()) continue;
            std::string type;
            if (!r.Read("type", type, RecordReader::Required)) continue;
            const ActionMaker* make = FindKind(ActionKinds(), type);
            if (!make) {
                r.FieldError("type", "unknown action type " + Quoted(type) +
                                         " (known: " + KindList(ActionKinds()) + ")");
                continue;
            }
            std::unique_ptr<ActionSO> action = (*make)(r);
            action->name = key;
            r.WarnUnreadFields();
            actionsByName_.emplace(key, action.get());
            graph_->actions.push_back(std::move(action));
        }
    }

    void ReadStates(RecordReader& root) {
        root.Read("stayMarker", stayMarker_, RecordReader::Required);
        // The marker is a StateSO member outside the states list, so neither FindState nor
        // initialState can arrive at it.
        graph_->remainState.name = stayMarker_;
        std::string initial;
        const bool hasInitial = root.Read("initialState", initial, RecordReader::Required);

        const Json* table = Table(root, "states", RecordReader::Required);
        if (table) {
            // Every state exists before any transition names one.
            for (const auto& [key, record] : table->items()) {
                auto state = std::make_unique<StateSO>();
                state->name = key;
                statesByName_.emplace(key, state.get());
                graph_->states.push_back(std::move(state));
            }
            // ReadTarget compares with the marker before it looks up states, so a state of the
            // same name could not be reached by any transition.
            if (!stayMarker_.empty() && statesByName_.contains(stayMarker_))
                root.FieldError("stayMarker", Quoted(stayMarker_) +
                                                  " is also a state; the marker must not be one");
            // Both loops walk the same table in the same order, and the first adds one state per
            // record. states[0] therefore belongs to the first record, states[1] to the second;
            // skipping a record in either loop would break the pairing.
            size_t index = 0;
            for (const auto& [key, record] : table->items())
                ReadState(*graph_->states[index++], record, Join("states", key));
        }
        if (hasInitial) {
            // Looked up after the table has been read, since the name can only be resolved once
            // the states exist.
            auto found = statesByName_.find(initial);
            if (found == statesByName_.end())
                root.FieldError("initialState", "unknown state " + Quoted(initial));
            else
                graph_->initialState = found->second;
        }
    }

    void ReadState(StateSO& state, const Json& record, const std::string& path) {
        RecordReader r(record, source_, path, report_, "");
        if (!r.IsObject()) return;
        if (const Json* actions = r.Array("actions", RecordReader::Required)) {
            for (size_t i = 0; i < actions->size(); ++i) {
                const std::string at = path + ".actions[" + std::to_string(i) + "]";
                const Json& name = (*actions)[i];
                if (!name.is_string()) {
                    ErrorAt(at, "expected an action's name, got " +
                                    std::string(engine::JsonTypeName(name)));
                    continue;
                }
                // States that name the same action share one object. The list order is kept, and
                // it is the order in which the state runs its actions.
                auto found = actionsByName_.find(name.get<std::string>());
                if (found == actionsByName_.end()) {
                    ErrorAt(at, "unknown action " + Quoted(name.get<std::string>()));
                    continue;
                }
                state.actions.push_back(found->second);
            }
        }
        if (const Json* transitions = r.Array("transitions", RecordReader::Required)) {
            for (size_t i = 0; i < transitions->size(); ++i)
                ReadTransition(state, (*transitions)[i],
                               path + ".transitions[" + std::to_string(i) + "]");
        }
        r.WarnUnreadFields();
    }

    // Reads one way out of a state and appends it. File order matters, because CheckTransitions
    // tries the transitions in that order.
    void ReadTransition(StateSO& state, const Json& record, const std::string& path) {
        RecordReader r(record, source_, path, report_, "");
        if (!r.IsObject()) return;
        StateTransition transition;
        r.ReadEnum("logicalOperator", transition.logicalOperator, RecordReader::Required);
        if (const Json* entries = r.Array("decisions", RecordReader::Required))
            transition.decisions = ReadEntries(*entries, path + ".decisions");
        transition.trueState = ReadTarget(r, "trueState");
        transition.falseState = ReadTarget(r, "falseState");
        r.WarnUnreadFields();
        // Added even when an entry or target was bad; the error already reported makes Read drop
        // the whole graph, so the incomplete transition is never run.
        state.transitions.push_back(std::move(transition));
    }

    // Resolves a target name to a state. An absent or null field gives null, the marker gives the
    // graph's remainState, and another name must be a known state. Null is also the result after
    // an error, but then the graph is discarded.
    const StateSO* ReadTarget(RecordReader& r, std::string_view key) {
        const Json* value = r.Field(key, RecordReader::Optional);
        if (!value || value->is_null()) return nullptr;
        if (!value->is_string()) {
            r.FieldError(key, "expected a state's name, the stay marker or null, got " +
                                  std::string(engine::JsonTypeName(*value)));
            return nullptr;
        }
        const std::string& name = value->get_ref<const std::string&>();
        // The address stays valid because remainState lives inside the heap-allocated graph that
        // is handed out, not in a copy.
        if (name == stayMarker_) return &graph_->remainState;
        auto found = statesByName_.find(name);
        if (found == statesByName_.end()) {
            r.FieldError(key, "unknown state " + Quoted(name) + " (the stay marker is " +
                                  Quoted(stayMarker_) + ")");
            return nullptr;
        }
        return found->second;
    }

    // Reads the entries of a transition or a composite. "HasTarget" alone means the decision as it
    // is, and {"decision": "HasTarget", "negate": true} means its inverse. Faulty entries are
    // reported and left out, and the others keep their order, which decides where CombineDecisions
    // stops.
    std::vector<DecisionEntry> ReadEntries(const Json& entries, const std::string& path) {
        std::vector<DecisionEntry> out;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string at = engine::IndexContentPath(path, i);
            const Json& entry = entries[i];
            DecisionEntry read;
            std::string name;
            if (entry.is_string()) {
                name = entry.get<std::string>();
            } else {
                RecordReader r(entry, source_, at, report_, "");
                if (!r.IsObject()) continue;
                const bool named = r.Read("decision", name, RecordReader::Required);
                r.Read("negate", read.negate);
                r.WarnUnreadFields();
                // Checked only now, so that the entry's remaining fields are still read and
                // reported when the name is missing.
                if (!named) continue;
            }
            auto found = decisionsByName_.find(name);
            if (found == decisionsByName_.end()) {
                ErrorAt(at, "unknown decision " + Quoted(name));
                continue;
            }
            read.decision = found->second;
            out.push_back(read);
        }
        return out;
    }

    // Second pass over the composites, run when decisionsByName_ is complete, so a composite may
    // name one defined after it. Those whose array could not be read keep an empty list.
    void ReadCompositeEntries() {
        for (const PendingComposite& pending : composites_)
            if (pending.entries)
                pending.composite->decisions =
                    ReadEntries(*pending.entries, pending.path + ".decisions");
    }

    // A composite that reaches itself would never finish deciding.
    void CheckCompositeCycles() {
        for (const PendingComposite& pending : composites_) {
            // A fresh set for each composite, since the search has a different goal each time. If
            // A includes B and B includes A, both are reported; a composite C that merely includes
            // A is not, because C is never reached again.
            std::set<const DecisionSO*> seen;
            if (Reaches(pending.composite, pending.composite, seen))
                ErrorAt(pending.path + ".decisions", "the composite decision " +
                                                         Quoted(pending.composite->name) +
                                                         " includes itself");
        }
    }

    // Depth-first search for goal through nested composites; other decisions have no entries to
    // follow. The seen set lets each composite be entered once, so the search ends even inside a
    // cycle that does not contain the goal.
    static bool Reaches(const CompositeDecisionSO* from, const DecisionSO* goal,
                        std::set<const DecisionSO*>& seen) {
        for (const DecisionEntry& entry : from->decisions) {
            if (entry.decision == goal) return true;
            const auto* nested = dynamic_cast<const CompositeDecisionSO*>(entry.decision);
            if (nested && seen.insert(nested).second && Reaches(nested, goal, seen)) return true;
        }
        return false;
    }

    // A composite waiting for its entries. Both pointers are borrowed, the composite from the
    // graph and the entries from the document; path is kept for error messages.
    struct PendingComposite {
        CompositeDecisionSO* composite;
        const Json* entries;
        std::string path;
    };

    const Json& document_;
    const std::string& source_;
    DataLoadReport& report_;
    // Writable while it is being read; Read hands it out as a pointer to const, so its users share
    // it without changing it.
    std::shared_ptr<AiGraph> graph_ = std::make_shared<AiGraph>();
    std::string stayMarker_;
    std::map<std::string, const ActionSO*, std::less<>> actionsByName_;
    std::map<std::string, const DecisionSO*, std::less<>> decisionsByName_;
    std::map<std::string, const StateSO*, std::less<>> statesByName_;
    std::vector<PendingComposite> composites_;
};

}  // namespace

// Uses a new reader for each document, because the reader's name maps and graph are meant for a
// single read. Null means the root was not an object or errors were added to the report.
std::shared_ptr<const AiGraph> ReadAiGraph(const engine::Json& document, const std::string& source,
                                           std::string name, DataLoadReport& report) {
    return GraphReader(document, source, std::move(name), report).Read();
}

// Null when no engine runtime is current, so callers must check before using the library.
AiGraphLibrary* AiGraphLibrary::TryCurrent() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime ? &runtime->Service<AiGraphLibrary>() : nullptr;
}

void AiGraphLibrary::LoadFolder(const std::filesystem::path& contentRoot, DataLoadReport& report) {
    const std::filesystem::path folder = kFolder;
    std::error_code error;
    // With the error_code overload a folder that cannot be examined answers false instead of
    // throwing, and is reported like a missing one.
    if (!std::filesystem::is_directory(contentRoot / folder, error)) {
        report.Error(folder.generic_string() + ": AI graph folder not found");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(contentRoot / folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order differs between machines.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        // Written with forward slashes on every platform, so messages name a file the same way
        // everywhere.
        const std::string source = (folder / file.filename()).generic_string();
        std::optional<engine::Json> document = ReadContentDocument(contentRoot, source, report);
        // A file that cannot be read or turned into a graph is passed over, and the remaining
        // files still load.
        if (!document) continue;
        // The file name without its extension becomes the graph's name: Ghoul.json is found as
        // "Ghoul", the name a StateMachine template gives.
        if (auto graph = ReadAiGraph(*document, source, file.stem().string(), report))
            Add(std::move(graph), report);
    }
}

// Returns true only when the graph was stored. A null graph is refused without a message, a
// repeated name with a warning, and the graph already held is not replaced.
bool AiGraphLibrary::Add(std::shared_ptr<const AiGraph> graph, DataLoadReport& report) {
    if (!graph) return false;
    if (graphs_.contains(graph->name)) {
        report.Warning(std::string(kFolder) + ": AI graph " + Quoted(graph->name) +
                       " is already defined; the first one is kept");
        return false;
    }
    // The key gets its own copy of the name, independent of the graph pointer that is moved in the
    // next line.
    std::string name = graph->name;
    graphs_.emplace(std::move(name), std::move(graph));
    return true;
}

// Null for an unknown name. The result shares ownership, so a machine holding it keeps the graph
// and its assets alive.
std::shared_ptr<const AiGraph> AiGraphLibrary::Find(std::string_view name) const {
    auto found = graphs_.find(name);
    return found == graphs_.end() ? nullptr : found->second;
}
