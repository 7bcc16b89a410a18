/*
 * Turns controller JSON into an AnimatorController whose names are resolved to indices, or into
 * one error that lists the problems found. The entry points form a chain: file to text, text to
 * JSON, JSON to a ControllerReader made for that one document. The reader goes through parameters,
 * states, the default state and transitions in that order, because each step looks up names stored
 * by earlier ones. Its helpers record a problem and return an empty result, so reading goes on
 * with the next record. A single recorded error is enough for Finish to withhold the controller,
 * while warnings leave it usable.
 */
#include "engine/anim/animator_controller_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

#include "engine/util/content_reader.h"
#include "engine/util/load_report.h"
#include "engine/util/text.h"

namespace engine {
namespace {

// The word a transition's `from` uses in the file; AnimatorTransition::kAnyState is the index
// stored for it. Inside this file's reader the plain name means the text.
constexpr std::string_view kAnyState = "Any";

// Default stream formatting leaves out trailing zeros, so -0.5 reads "-0.5" in a message where
// std::to_string would give "-0.500000".
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Walks one document, collecting every problem rather than stopping at the first, so a
// designer fixing a file sees all of its mistakes at once.
class ControllerReader {
  public:
    ControllerReader(std::string_view source, ContentReport* warnings)
        : source_(source), warnings_(warnings) {}

    // Runs once per reader, because Finish moves the controller and the warnings out of the
    // members.
    Result<AnimatorController> Read(const Json& document, std::string name) {
        controller_.name = std::move(name);
        // Nothing below can be looked up in a document that isn't an object, so this is the one
        // problem that ends the reading at once.
        if (!document.is_object()) {
            Fail("", "expected an object" + ContentReader::Got(document));
            return Finish();
        }
        WarnUnknownKeys(document, {"defaultState", "parameters", "states", "transitions"}, "");
        // Parameters must come before states, whose speedParameter refers to them, and states
        // before the default state and the transitions. In another order, valid names would be
        // reported as unknown.
        ReadParameters(document);
        ReadStates(document);
        ReadDefaultState(document);
        ReadTransitions(document);
        return Finish();
    }

  private:
    // "file: record: field: problem", as every content line reads (see ContentReader); the
    // fields are joined to their record with RecordField.
    void Fail(const std::string& where, std::string_view what) {
        // Only records the problem; the caller still has to skip the record or return. An empty
        // `where` leaves out the middle part, so a problem with the whole document reads "source:
        // problem".
        report_.Error(source_ + ": " + (where.empty() ? "" : where + ": ") + std::string(what));
    }

    Result<AnimatorController> Finish() {
        // Warnings go to the caller's report (logged there as it logs); without one they
        // are logged here, so a misspelt field is never silent.
        ContentReport logged;
        ContentReport& sink = warnings_ ? *warnings_ : logged;
        // Warnings are passed on before the error check, so the caller gets them for a refused
        // document as well.
        for (std::string& line : report_.warnings)
            sink.Warning(std::move(line));
        // This check is what lets the readers keep half-valid records: whatever they stored is
        // dropped with the reader once one error exists.
        if (!report_.HasErrors()) return std::move(controller_);
        return LoadErrorsToError(report_.errors);
    }

    // "file: record: field: problem" too, as the reader words an unknown field.
    void Warn(const std::string& where, std::string_view what) {
        report_.Warning(source_ + ": " + (where.empty() ? "" : where + ": ") + std::string(what));
    }

    // A misspelt field is worth a line, but an extra one must not refuse the file; keys
    // starting with '_' are notes and pass, as in every content file.
    void WarnUnknownKeys(const Json& object, std::initializer_list<std::string_view> known,
                         const std::string& where) {
        for (const auto& [key, value] : object.items()) {
            (void)value;
            if (key.starts_with('_') || std::find(known.begin(), known.end(), key) != known.end())
                continue;
            Warn(RecordField(where, Excerpt(key)), "unknown field (ignored)");
        }
    }

    // nullptr when absent; a wrong type is reported and also reads as absent.
    const Json* Member(const Json& object, std::string_view key, const std::string& where,
                       bool required) {
        auto it = object.find(std::string(key));
        if (it == object.end()) {
            if (required) Fail(RecordField(where, key), "missing (required)");
            return nullptr;
        }
        // A JSON null counts as present, so `"speed": null` goes on to the type check and is
        // reported, not treated as left out.
        return &*it;
    }

    std::optional<std::string> String(const Json& object, std::string_view key,
                                      const std::string& where, bool required) {
        const Json* value = Member(object, key, where, required);
        if (!value) return std::nullopt;
        if (!value->is_string()) {
            Fail(RecordField(where, key), "expected string" + ContentReader::Got(*value));
            return std::nullopt;
        }
        return value->get<std::string>();
    }

    // Stricter than String: the field is always required, and an empty text is reported and then
    // reads as absent, so a caller that gets a value can use it as a key.
    std::optional<std::string> Name(const Json& object, std::string_view key,
                                    const std::string& where) {
        std::optional<std::string> text = String(object, key, where, true);
        if (text && text->empty()) {
            Fail(RecordField(where, key), "must not be empty");
            return std::nullopt;
        }
        return text;
    }

    std::optional<double> Number(const Json& object, std::string_view key, const std::string& where,
                                 bool required) {
        const Json* value = Member(object, key, where, required);
        if (!value) return std::nullopt;
        if (!value->is_number()) {
            Fail(RecordField(where, key), "expected number" + ContentReader::Got(*value));
            return std::nullopt;
        }
        // Whole numbers convert too, so 1 and 1.0 read alike.
        double number = value->get<double>();
        // Callers narrow the result to float, so the range is checked here, where the field can
        // still be named. Rules such as "not negative" are left to them.
        if (!std::isfinite(number) || !FitsInFloat(number)) {
            Fail(RecordField(where, key), "out of range for a float");
            return std::nullopt;
        }
        return number;
    }

    // There is no `required` here: an absent flag is never an error, and the caller picks its
    // default. The numbers 0 and 1 are not taken as booleans.
    std::optional<bool> Bool(const Json& object, std::string_view key, const std::string& where) {
        const Json* value = Member(object, key, where, false);
        if (!value) return std::nullopt;
        if (!value->is_boolean()) {
            Fail(RecordField(where, key), "expected boolean" + ContentReader::Got(*value));
            return std::nullopt;
        }
        return value->get<bool>();
    }

    // The array under `key`, or nullptr (absent, or reported as the wrong type).
    const Json* Array(const Json& object, std::string_view key, bool required) {
        // For lists at the top of the document, hence the empty `where`; NestedArray does the same
        // for a list inside a record.
        const Json* value = Member(object, key, "", required);
        if (!value) return nullptr;
        if (!value->is_array()) {
            Fail(std::string(key), "expected array" + ContentReader::Got(*value));
            return nullptr;
        }
        return value;
    }

    // Null stands both for an absent list and for one of the wrong type. A caller that must tell
    // them apart has to ask the object itself, as ReadConditions does.
    const Json* NestedArray(const Json& object, std::string_view key, const std::string& where) {
        const Json* value = Member(object, key, where, false);
        if (!value) return nullptr;
        if (!value->is_array()) {
            Fail(RecordField(where, key), "expected array" + ContentReader::Got(*value));
            return nullptr;
        }
        return value;
    }

    bool IsObject(const Json& element, const std::string& where) {
        if (element.is_object()) return true;
        Fail(where, "expected an object" + ContentReader::Got(element));
        return false;
    }

    // ---- parameters

    void ReadParameters(const Json& document) {
        const Json* list = Array(document, "parameters", false);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = IndexContentPath("parameters", i);
            const Json& element = (*list)[i];
            if (!IsObject(element, where)) continue;
            // The name is read first so that it can be added to `where`; later messages then show
            // the name beside the index.
            std::optional<std::string> name = Name(element, "name", where);
            if (!name) continue;
            where += " (" + *name + ")";
            WarnUnknownKeys(element, {"name", "kind", "default"}, where);
            // The first parameter of a name stays and later ones are reported, since
            // ParameterIndex could never reach a second one.
            if (controller_.ParameterIndex(*name) >= 0) {
                Fail(RecordField(where, "name"), "duplicate parameter " + Quoted(*name));
                continue;
            }
            AnimatorParameter parameter;
            parameter.name = *name;
            std::optional<std::string> kind = String(element, "kind", where, true);
            if (!kind) continue;
            if (*kind == "bool") {
                parameter.kind = AnimatorParameterKind::Bool;
            } else if (*kind == "int") {
                parameter.kind = AnimatorParameterKind::Int;
            } else if (*kind == "float") {
                parameter.kind = AnimatorParameterKind::Float;
            } else if (*kind == "trigger") {
                parameter.kind = AnimatorParameterKind::Trigger;
            } else {
                Fail(RecordField(where, "kind"),
                     "unknown kind " + Quoted(*kind) + " (bool, int, float or trigger)");
                continue;
            }
            // A bad default is reported but the parameter is still stored, so states and
            // conditions that name it don't add "unknown parameter" lines caused by the same
            // mistake.
            ReadDefault(element, where, parameter);
            controller_.parameters.push_back(std::move(parameter));
        }
    }

    void ReadDefault(const Json& element, const std::string& where, AnimatorParameter& parameter) {
        std::string at = RecordField(where, "default");
        auto it = element.find("default");
        // Without the field the member defaults stay: false, 0 or 0.0 by kind.
        if (it == element.end()) return;
        const Json& value = *it;
        switch (parameter.kind) {
            case AnimatorParameterKind::Bool:
            case AnimatorParameterKind::Trigger:
                if (!value.is_boolean()) {
                    Fail(at, "expected boolean" + ContentReader::Got(value));
                    return;
                }
                parameter.defaultBool = value.get<bool>();
                return;
            case AnimatorParameterKind::Int: {
                if (!value.is_number()) {
                    Fail(at, "expected a whole number, got " + std::string(JsonTypeName(value)));
                    return;
                }
                double number = value.get<double>();
                // Tested as a double before the cast, because converting a double outside the int
                // range is undefined behaviour. 3 and 3.0 pass, 2.5 fails the floor comparison,
                // and both int limits are exact in a double.
                if (number != std::floor(number) ||
                    number < double(std::numeric_limits<int>::min()) ||
                    number > double(std::numeric_limits<int>::max())) {
                    Fail(at,
                         "expected a whole number in the int range, got " + ValueExcerpt(value));
                    return;
                }
                parameter.defaultInt = int(number);
                return;
            }
            case AnimatorParameterKind::Float:
                // Number finds the field again to apply its type and range checks; its presence is
                // already known here.
                if (std::optional<double> number = Number(element, "default", where, false))
                    parameter.defaultFloat = float(*number);
                return;
        }
    }

    // ---- states

    void ReadStates(const Json& document) {
        const Json* list = Array(document, "states", true);
        if (!list) return;
        // With at least one state demanded, index 0 is a valid default for a controller that loads
        // without naming one.
        if (list->empty()) {
            Fail("states", "a controller needs at least one state");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = IndexContentPath("states", i);
            const Json& element = (*list)[i];
            if (!IsObject(element, where)) continue;
            std::optional<std::string> name = Name(element, "name", where);
            if (!name) continue;
            where += " (" + *name + ")";
            WarnUnknownKeys(element,
                            {"name", "length", "loop", "speed", "speedParameter", "events"}, where);
            // ReadTransitions takes this word in `from` as the any-state, so a state of that name
            // could not be the source of a transition. The match is exact: "any" is an ordinary
            // name.
            if (*name == kAnyState) {
                Fail(RecordField(where, "name"), "'Any' names the any-state of transitions");
                continue;
            }
            if (controller_.StateIndex(*name) >= 0) {
                Fail(RecordField(where, "name"), "duplicate state " + Quoted(*name));
                continue;
            }
            AnimatorState state;
            state.name = *name;
            if (std::optional<double> length = Number(element, "length", where, true)) {
                // Reported without skipping the state, so its other fields are still checked in
                // the same run.
                if (*length < 0)
                    Fail(RecordField(where, "length"),
                         "must not be negative, got " + NumberText(*length));
                state.length = float(*length);
            }
            state.loop = Bool(element, "loop", where).value_or(false);
            // Normalized time is measured in clip lengths, so passes of a zero-length clip cannot
            // be counted. A non-looping state may have length 0. The test uses the narrowed float,
            // which is the value the animator will get.
            if (state.loop && state.length == 0)
                Fail(RecordField(where, "length"), "a looping state needs a positive length");
            if (std::optional<double> speed = Number(element, "speed", where, false)) {
                if (*speed < 0)
                    Fail(RecordField(where, "speed"),
                         "must not be negative, got " + NumberText(*speed));
                state.speed = float(*speed);
            }
            if (std::optional<std::string> parameter =
                    String(element, "speedParameter", where, false)) {
                // ResolveParameter gives -1 for an unknown name, which is also the field's "none"
                // value, so the kind check below must look at the sign before it indexes
                // `parameters`.
                state.speedParameter =
                    ResolveParameter(*parameter, RecordField(where, "speedParameter"));
                if (state.speedParameter >= 0 &&
                    controller_.parameters[size_t(state.speedParameter)].kind !=
                        AnimatorParameterKind::Float) {
                    Fail(RecordField(where, "speedParameter"),
                         "parameter " + Quoted(*parameter) + " is " +
                             std::string(ToStringWithArticle(
                                 controller_.parameters[size_t(state.speedParameter)].kind)) +
                             ", not a float");
                }
            }
            ReadEvents(element, where, state);
            // Stored even after an error above, so a transition to a state with, say, a negative
            // length isn't reported as leading to an unknown state too.
            controller_.states.push_back(std::move(state));
        }
    }

    // Appends the events in file order and sorts them once at the end. A bad field is reported
    // while the rest of the entry is still read; only an entry that isn't an object is skipped.
    void ReadEvents(const Json& element, const std::string& where, AnimatorState& state) {
        const Json* list = NestedArray(element, "events", where);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = JoinContentPath(where, IndexContentPath("events", i));
            const Json& entry = (*list)[i];
            if (!IsObject(entry, at)) continue;
            WarnUnknownKeys(entry, {"time", "handler", "argument", "text"}, at);
            AnimationEventKey key;
            if (std::optional<double> time = Number(entry, "time", at, true)) {
                if (*time < 0 || *time > 1)
                    Fail(RecordField(at, "time"), "must lie in 0..1, got " + NumberText(*time));
                key.time = float(*time);
            }
            if (std::optional<std::string> handler = Name(entry, "handler", at))
                key.handler = *handler;
            if (std::optional<double> argument = Number(entry, "argument", at, false))
                key.argument = float(*argument);
            if (std::optional<std::string> text = String(entry, "text", at, false))
                key.text = *text;
            state.events.push_back(std::move(key));
        }
        // The sort must be stable to keep file order on equal times: A at 0.5, B at 0.2 and C at
        // 0.5 become B, A, C.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
    }

    void ReadDefaultState(const Json& document) {
        std::optional<std::string> name = String(document, "defaultState", "", false);
        // When the field is absent, defaultState stays 0, the first state in the file.
        if (!name) return;
        int index = controller_.StateIndex(*name);
        if (index < 0) {
            Fail("defaultState", "unknown state " + Quoted(*name));
            return;
        }
        controller_.defaultState = size_t(index);
    }

    // ---- transitions

    void ReadTransitions(const Json& document) {
        const Json* list = Array(document, "transitions", false);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = IndexContentPath("transitions", i);
            const Json& element = (*list)[i];
            if (!IsObject(element, where)) continue;
            std::optional<std::string> from = Name(element, "from", where);
            std::optional<std::string> to = Name(element, "to", where);
            // Both names are read before this check, so a record that lacks both gets two
            // messages.
            if (!from || !to) continue;
            where += " (" + *from + " -> " + *to + ")";
            WarnUnknownKeys(
                element,
                {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"},
                where);
            AnimatorTransition transition;
            // `from` keeps its default of -1 for an Any-state transition, and StateIndex gives -1
            // for an unknown state as well. The two are told apart by `fromAny` and `ok`, not by
            // the stored value.
            bool fromAny = *from == kAnyState;
            bool ok = true;
            if (!fromAny) {
                transition.from = controller_.StateIndex(*from);
                if (transition.from < 0) {
                    Fail(RecordField(where, "from"), "unknown state " + Quoted(*from));
                    ok = false;
                }
            }
            // "Any" as a target ends up as an unknown state, because ReadStates never stores a
            // state of that name.
            int target = controller_.StateIndex(*to);
            if (target < 0) {
                Fail(RecordField(where, "to"), "unknown state " + Quoted(*to));
                ok = false;
            }
            // Keeps -1 from turning into a huge size_t. The 0 is a filler: `ok` is already false
            // then, and the transition is dropped below.
            transition.to = size_t(std::max(target, 0));
            // The call stands left of `&& ok` on purpose: the other way round, an earlier failure
            // would short-circuit it and hide the problems in the conditions. The next line
            // follows the same rule.
            ok = ReadConditions(element, where, transition) && ok;
            ok = ReadExitTime(element, where, fromAny, transition) && ok;
            if (std::optional<bool> self = Bool(element, "canTransitionToSelf", where)) {
                if (!fromAny)
                    Warn(RecordField(where, "canTransitionToSelf"),
                         "only Any-state transitions use it; ignored");
                transition.canTransitionToSelf = *self;
            }
            // With no condition to fail, such a transition would hold at each evaluation, ahead of
            // the current state's own. Testing `ok` first avoids a second message: if the sole
            // condition names an unknown parameter, the list is empty here but the cause is
            // already reported. Transitions from a named state may have no conditions.
            if (fromAny && ok && transition.conditions.empty()) {
                Fail(RecordField(where, "conditions"),
                     "an Any-state transition needs at least one condition");
                ok = false;
            }
            if (!ok) continue;
            // The index is taken before the push_back below, so it is the slot the transition will
            // get. Dropped transitions take no slot, and both kinds of list stay in file order.
            size_t index = controller_.transitions.size();
            if (fromAny) {
                controller_.anyStateTransitions.push_back(index);
            } else {
                // `from` is a valid index here, since an unknown state has cleared `ok`.
                controller_.states[size_t(transition.from)].transitions.push_back(index);
            }
            controller_.transitions.push_back(std::move(transition));
        }
    }

    bool ReadConditions(const Json& element, const std::string& where,
                        AnimatorTransition& transition) {
        const Json* list = NestedArray(element, "conditions", where);
        // A null list is fine when the field is absent, but a failure when it is present with the
        // wrong type, which NestedArray has reported. An empty array passes through the loop and
        // gives true.
        if (!list) return !element.contains("conditions");
        bool ok = true;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = JoinContentPath(where, IndexContentPath("conditions", i));
            const Json& entry = (*list)[i];
            if (!IsObject(entry, at)) {
                ok = false;
                // Goes on after a bad entry so that the remaining conditions are checked too; `ok`
                // remembers the failure for the caller.
                continue;
            }
            WarnUnknownKeys(entry, {"parameter", "mode", "threshold"}, at);
            std::optional<std::string> name = Name(entry, "parameter", at);
            if (!name) {
                ok = false;
                continue;
            }
            int index = ResolveParameter(*name, RecordField(at, "parameter"));
            if (index < 0) {
                ok = false;
                continue;
            }
            // The reference stays valid because parameters are complete before transitions are
            // read, and nothing is added to them here.
            const AnimatorParameter& parameter = controller_.parameters[size_t(index)];
            AnimatorCondition condition;
            condition.parameter = size_t(index);
            if (!ReadMode(entry, at, parameter, condition)) {
                ok = false;
                continue;
            }
            transition.conditions.push_back(condition);
        }
        return ok;
    }

    // Accepts only modes that suit the parameter's kind and fills in `condition`. Triggers and
    // bools are settled in the switch; ints and floats leave it for the comparison modes, which
    // also need a threshold. Each false return follows a reported problem.
    bool ReadMode(const Json& entry, const std::string& at, const AnimatorParameter& parameter,
                  AnimatorCondition& condition) {
        bool isTrigger = parameter.kind == AnimatorParameterKind::Trigger;
        // A trigger has just one possible mode, so only for it may the field be left out.
        std::optional<std::string> mode = String(entry, "mode", at, !isTrigger);
        if (!mode) {
            // An empty `mode` can mean absent or of the wrong type. Only a trigger without the
            // field gets the implied mode; the other cases have been reported by String.
            if (!isTrigger || entry.contains("mode")) return false;
            condition.mode = AnimatorConditionMode::Trigger;
            return true;
        }
        std::string field = RecordField(at, "mode");
        std::string kindText(ToString(parameter.kind));
        // Returns false so that a caller can report and leave in one statement. It reads `*mode`,
        // so it may be called only once the mode is known to be present.
        auto misfit = [&](std::string_view expected) {
            Fail(field, "mode " + Quoted(*mode) + " does not fit the " + kindText + " parameter " +
                            Quoted(parameter.name) + " (" + std::string(expected) + ")");
            return false;
        };
        switch (parameter.kind) {
            case AnimatorParameterKind::Trigger:
                if (*mode != "trigger") return misfit("trigger");
                condition.mode = AnimatorConditionMode::Trigger;
                return true;
            case AnimatorParameterKind::Bool:
                if (*mode == "true") {
                    condition.mode = AnimatorConditionMode::True;
                } else if (*mode == "false") {
                    condition.mode = AnimatorConditionMode::False;
                } else {
                    return misfit("true or false");
                }
                return true;
            case AnimatorParameterKind::Int:
            case AnimatorParameterKind::Float:
                break;
        }
        if (*mode == "greater") {
            condition.mode = AnimatorConditionMode::Greater;
        } else if (*mode == "less") {
            condition.mode = AnimatorConditionMode::Less;
        } else if (*mode == "equals") {
            condition.mode = AnimatorConditionMode::Equals;
        } else if (*mode == "notEqual") {
            condition.mode = AnimatorConditionMode::NotEqual;
        } else {
            return misfit("greater, less, equals or notEqual");
        }
        std::optional<double> threshold = Number(entry, "threshold", at, true);
        if (!threshold) return false;
        // An int compared with 2.5 could never be equal to it, so fractions are refused for ints
        // in all four modes; 3.0 counts as whole.
        if (parameter.kind == AnimatorParameterKind::Int && *threshold != std::floor(*threshold)) {
            Fail(RecordField(at, "threshold"), "the int parameter " + Quoted(parameter.name) +
                                                   " needs a whole number, got " +
                                                   NumberText(*threshold));
            return false;
        }
        condition.threshold = float(*threshold);
        return true;
    }

    bool ReadExitTime(const Json& element, const std::string& where, bool fromAny,
                      AnimatorTransition& transition) {
        std::optional<double> exitTime = Number(element, "exitTime", where, false);
        std::optional<bool> hasExitTime = Bool(element, "hasExitTime", where);
        // Giving an exit time is enough to switch it on: exitTime 0.8 alone means true. An
        // explicit false wins over it, and an explicit true without a time keeps the default of 1,
        // the end of the clip.
        transition.hasExitTime = hasExitTime.value_or(exitTime.has_value());
        if (exitTime) {
            // There is no upper limit, because a looping state counts past 1: 2.5 is halfway
            // through its third pass. A negative time is refused even when hasExitTime is false.
            if (*exitTime < 0) {
                Fail(RecordField(where, "exitTime"),
                     "must not be negative, got " + NumberText(*exitTime));
                return false;
            }
            transition.exitTime = float(*exitTime);
        }
        // Exit times are measured in the current state's clip, and an Any-state transition has no
        // fixed source state. One with an exitTime but hasExitTime false still passes.
        if (fromAny && transition.hasExitTime) {
            Fail(RecordField(where, "hasExitTime"),
                 "an Any-state transition cannot wait for an exit time");
            return false;
        }
        return true;
    }

    // Reports an unknown name itself, so callers only test the sign and must not index with the
    // result before that.
    int ResolveParameter(const std::string& name, const std::string& at) {
        int index = controller_.ParameterIndex(name);
        if (index < 0) Fail(at, "unknown parameter " + Quoted(name));
        return index;
    }

    std::string source_;
    // May be null and is not owned; a report passed in has to outlive the call to Read.
    ContentReport* warnings_;
    AnimatorController controller_;
    // Logging is off because Finish hands the warnings to another report and returns the errors in
    // the result; logging them here as well would repeat them.
    ContentReport report_ = [] {
        ContentReport report;
        report.logLines = false;
        return report;
    }();
};

}  // namespace

Result<AnimatorController> AnimatorControllerFromJson(const Json& document, std::string name,
                                                      std::string_view source,
                                                      ContentReport* warnings) {
    return ControllerReader(source, warnings).Read(document, std::move(name));
}

Result<AnimatorController> AnimatorControllerFromText(std::string_view text, std::string name,
                                                      std::string_view source,
                                                      ContentReport* warnings) {
    // A syntax error leaves nothing to walk, so it comes back alone, prefixed with the source as
    // the reader's own messages are.
    Result<Json> parsed = ParseJson(text);
    if (!parsed)
        return Error(std::string(source) + ": " + parsed.error().message,
                     ErrorKind::InvalidArgument);
    return AnimatorControllerFromJson(parsed.value(), std::move(name), source, warnings);
}

Result<AnimatorController> LoadAnimatorControllerFile(const std::filesystem::path& file,
                                                      ContentReport* warnings) {
    // Binary mode passes the bytes on without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error(file.string() + ": cannot open the file", ErrorKind::NotFound);
    std::ostringstream text;
    text << in.rdbuf();
    // The stem becomes the controller's name, so "slime.json" gives "slime", while the full path
    // goes into the messages as their source.
    return AnimatorControllerFromText(text.str(), file.stem().string(), file.string(), warnings);
}

}  // namespace engine
