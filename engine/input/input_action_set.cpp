/*
 * Turns JSON text into control schemes and action maps, or into one error that lists the problems
 * found. Load reads the file and hands the text to Parse, which parses the JSON and runs a one-use
 * reader over it. The reader goes down from schemes to maps, actions, bindings and composite
 * parts, and each level writes into one shared report. Schemes come first because bindings are
 * checked against them. A broken record is still read as far as possible but kept out of the set,
 * and a single error in the report makes the whole parse fail.
 */
#include "engine/input/input_action_set.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/input/input_system.h"
#include "engine/util/content_reader.h"
#include "engine/util/json_record.h"
#include "engine/util/load_report.h"
#include "engine/util/read_file.h"
#include "engine/util/text.h"

namespace engine {
namespace {

// Walks the document collecting every problem, so whoever fixes the file sees all its
// mistakes at once. Each record is read through a ContentReader, so every line reads
// "file: record: field: problem" as the other content files' do.
class SetReader {
  public:
    // Lines are only collected while reading; Read passes the warnings on at the end and puts the
    // errors into the returned Error.
    explicit SetReader(std::string_view source) : source_(source) { report_.logLines = false; }

    // Call once per reader: the set and the warning lines are moved out.
    Result<InputActionSet> Read(const Json& document, ContentReport* warnings) {
        ContentReader top(document, source_, "", report_, "");
        if (top.IsObject()) {
            ReadSchemes(top);
            ReadMaps(top);
            top.WarnUnreadFields();
        }
        // Warnings go to the caller's report (logged there as it logs); without one they are
        // logged here, so a misspelt field is never silent.
        ContentReport logged;
        ContentReport& sink = warnings ? *warnings : logged;
        // Passed on before the error check, so the caller also gets the warnings of a document
        // that fails.
        for (std::string& line : report_.warnings)
            sink.Warning(std::move(line));
        if (!report_.HasErrors()) return std::move(set_);
        return LoadErrorsToError(report_.errors);
    }

  private:
    void ReadSchemes(ContentReader& top) {
        const Json* list = top.Array("controlSchemes", ContentReader::Required);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = IndexContentPath("controlSchemes", i);
            const Json& item = (*list)[i];
            if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
                top.FieldError(at, "expected a non-empty string" + ContentReader::Got(item));
                continue;
            }
            const std::string& name = item.get_ref<const std::string&>();
            if (std::find(set_.controlSchemes.begin(), set_.controlSchemes.end(), name) !=
                set_.controlSchemes.end()) {
                top.FieldError(at, "scheme " + Quoted(name) + " is listed twice");
                continue;
            }
            set_.controlSchemes.push_back(name);
        }
        // Reached even when some entries were bad, but not when the list itself could not be read.
        // Bindings then skip the scheme check, which would otherwise report each named scheme as
        // unknown.
        schemesKnown_ = true;
    }

    // The record's "name": required and not empty. Empty when it is not usable.
    static std::string ReadName(ContentReader& record) {
        std::string name;
        if (record.Read("name", name, ContentReader::Required) && name.empty())
            record.FieldError("name", "must not be empty");
        return name;
    }

    void ReadMaps(ContentReader& top) {
        const Json* list = top.Array("maps", ContentReader::Required);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            ContentReader record((*list)[i], source_, IndexContentPath("maps", i), report_);
            if (!record.IsObject()) continue;
            std::string name = ReadName(record);
            if (!name.empty() &&
                std::any_of(set_.maps.begin(), set_.maps.end(),
                            [&](const InputActionMap& m) { return m.name() == name; })) {
                record.FieldError("name", "map " + Quoted(name) + " is defined twice");
                // An empty name marks the map as one to read but not keep: its actions are still
                // checked, then the map is dropped.
                name.clear();
            }
            InputActionMap map(name);
            ReadActions(record, map);
            record.WarnUnreadFields();
            if (!name.empty()) set_.maps.push_back(std::move(map));
        }
    }

    void ReadActions(ContentReader& mapRecord, InputActionMap& map) {
        const Json* list = mapRecord.Array("actions", ContentReader::Required);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            ContentReader record((*list)[i], source_,
                                 IndexContentPath(mapRecord.FieldPath("actions"), i), report_);
            if (!record.IsObject()) continue;
            std::string name = ReadName(record);
            // Checked before AddAction, which would return the first action and let this record's
            // bindings be added to it.
            if (!name.empty() && map.FindAction(name)) {
                record.FieldError("name", "action " + Quoted(name) + " is defined twice");
                name.clear();
            }
            std::optional<InputActionKind> kind = ReadKind(record);
            bool initial = false;
            // Remembers whether the field was there: without it the action keeps its own default,
            // and the false above is not used.
            bool initialGiven = record.Read("initialStateCheck", initial);
            // Read the bindings even when the action is broken, to report their problems.
            InputAction scratch("", kind.value_or(InputActionKind::Button));
            InputAction* action = nullptr;
            if (!name.empty() && kind) action = &map.AddAction(name, *kind);
            InputAction& target = action ? *action : scratch;
            if (initialGiven) target.SetInitialStateCheck(initial);
            ReadBindings(record, target, kind.has_value());
            record.WarnUnreadFields();
        }
    }

    static std::optional<InputActionKind> ReadKind(ContentReader& record) {
        std::string type;
        if (!record.Read("type", type, ContentReader::Required)) return std::nullopt;
        for (InputActionKind k :
             {InputActionKind::Button, InputActionKind::Value, InputActionKind::Vector2}) {
            // Letter case does not matter, so "button" gives Button.
            if (EqualsIgnoringCase(type, ToString(k))) return k;
        }
        record.FieldError(
            "type", "unknown action type " + Quoted(type) + " (expected Button, Value or Vector2)");
        return std::nullopt;
    }

    // Adds each usable binding to the action. With an unknown kind the bindings are checked only
    // for their own errors: no shape can be called wrong and nothing is added.
    void ReadBindings(ContentReader& actionRecord, InputAction& action, bool kindKnown) {
        const Json* list = actionRecord.Array("bindings", ContentReader::Required);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            ContentReader record((*list)[i], source_,
                                 IndexContentPath(actionRecord.FieldPath("bindings"), i), report_,
                                 "");
            if (!record.IsObject()) continue;
            std::optional<InputBinding> binding = ReadBinding(record);
            // Runs before the skip below, so a broken binding also has its unknown fields
            // reported.
            record.WarnUnreadFields();
            if (!binding) continue;
            if (kindKnown && !InputAction::ShapeFits(action.kind(), binding->shape)) {
                record.RecordError(
                    action.kind() == InputActionKind::Vector2
                        ? "a Vector2 action takes \"composite\" or \"stick\" bindings"
                        : "a " + std::string(ToString(action.kind())) +
                              " action takes \"control\" bindings");
                continue;
            }
            if (kindKnown) (void)action.AddBinding(std::move(*binding));
        }
    }

    // Returns nothing when the binding has an error, yet goes on where it can so that several
    // errors show up at once. ok gathers those that do not stop the reading.
    std::optional<InputBinding> ReadBinding(ContentReader& record) {
        // All five fields are fetched before the first return, so a binding that fails early does
        // not get its known fields listed as unread.
        const Json* control = record.Field("control", ContentReader::Optional);
        const Json* composite = record.Field("composite", ContentReader::Optional);
        const Json* stick = record.Field("stick", ContentReader::Optional);
        bool ok = true;
        std::string scheme;
        // An empty scheme means shared and needs no entry in the list. The match is exact, letter
        // case included: "gamepad" is unknown when the list has only "Gamepad".
        if (record.Read("scheme", scheme) && !scheme.empty() && schemesKnown_ &&
            std::find(set_.controlSchemes.begin(), set_.controlSchemes.end(), scheme) ==
                set_.controlSchemes.end()) {
            record.FieldError(
                "scheme", "unknown control scheme " + Quoted(scheme) + " (not in controlSchemes)");
            ok = false;
        }
        // Stays empty when the field is absent, so an explicit 0 can be told from none: a key with
        // a deadzone of 0 is refused below, and a stick given 0 does not get the default.
        std::optional<float> deadzone;
        double d = 0;
        if (record.Read("deadzone", d)) {
            // 0 and 0.2 pass, 1 does not: it would leave no travel to rescale.
            if (!(d >= 0 && d < 1)) {
                record.FieldError("deadzone", "must be at least 0 and below 1");
                ok = false;
            } else {
                deadzone = float(d);
            }
        }
        ok = ok && !record.failed();
        // Counts the shapes present: none gives 0, "control" with "stick" gives 2, and both are
        // refused. Past this point exactly one pointer is set, so the last branch can use stick
        // without a test.
        if (int(control != nullptr) + int(composite != nullptr) + int(stick != nullptr) != 1) {
            record.RecordError("needs exactly one of \"control\", \"composite\" and \"stick\"");
            return std::nullopt;
        }

        InputBinding binding;
        if (control) {
            std::optional<InputControl> parsed = ParsePath(record, *control, "control");
            if (!parsed) return std::nullopt;
            if (deadzone && !parsed->IsAxis()) {
                record.FieldError("deadzone",
                                  "applies only to axes and sticks, not to " + parsed->Path());
                ok = false;
            }
            // Without a deadzone field an axis reads its full travel, unlike a stick, which falls
            // back to its default.
            binding = InputBinding::ForControl(*parsed, scheme, deadzone.value_or(0.0f));
        } else if (composite) {
            if (deadzone) {
                record.FieldError("deadzone", "applies only to axes and sticks, not to composites");
                ok = false;
            }
            if (!ReadComposite(record, *composite, binding)) return std::nullopt;
            binding.controlScheme = scheme;
        } else {
            GamepadStick which = GamepadStick::Left;
            if (!stick->is_string()) {
                record.FieldError("stick", "expected string" + ContentReader::Got(*stick));
                return std::nullopt;
            }
            const std::string& name = stick->get_ref<const std::string&>();
            if (EqualsIgnoringCase(name, "Right")) {
                which = GamepadStick::Right;
            } else if (EqualsIgnoringCase(name, "Joystick")) {
                which = GamepadStick::Joystick;
            } else if (!EqualsIgnoringCase(name, "Left")) {
                record.FieldError("stick", "unknown stick " + Quoted(name) +
                                               " (expected Left, Right or Joystick)");
                return std::nullopt;
            }
            binding = InputBinding::ForStick(
                which, scheme, deadzone.value_or(InputBinding::kDefaultStickDeadzone));
        }
        if (!ok) return std::nullopt;
        return binding;
    }

    static std::optional<InputControl> ParsePath(ContentReader& record, const Json& value,
                                                 const std::string& field) {
        if (!value.is_string()) {
            record.FieldError(field, "expected a control path string" + ContentReader::Got(value));
            return std::nullopt;
        }
        ParsedInputControl parsed = ParseInputControlPath(value.get_ref<const std::string&>());
        if (!parsed.control) {
            record.FieldError(field, parsed.error);
            return std::nullopt;
        }
        return parsed.control;
    }

    // Fills out part by part and returns false if one of them failed; out may then be half filled,
    // and the caller drops it.
    bool ReadComposite(ContentReader& binding, const Json& value, InputBinding& out) {
        if (!value.is_object()) {
            binding.FieldError("composite", "expected object" + ContentReader::Got(value));
            return false;
        }
        // The parts are reported as fields of the binding ("composite.up"), so the line
        // points at the key to fix.
        ContentReader composite(value, source_, binding.FieldPath("composite"), report_, "");
        out.shape = InputBinding::Shape::Composite;
        // Must keep the order of InputBinding::Part, since p indexes both: 2 is "left" here and
        // Left in parts.
        static constexpr std::string_view kParts[] = {"up", "down", "left", "right"};
        bool ok = true;
        for (size_t p = 0; p < InputBinding::PartCount; ++p) {
            std::string partAt = JoinContentPath("composite", kParts[p]);
            const Json* part = composite.Field(kParts[p], ContentReader::Optional);
            if (!part) {
                binding.FieldError(partAt, "missing (required)");
                ok = false;
                continue;
            }
            // A single path and a list are brought to the same form, each control with its own
            // place for errors: a lone path is reported at composite.up, the second of a list at
            // composite.up[1]. The pointers refer into the JSON document, which outlives the loop.
            std::vector<std::pair<const Json*, std::string>> paths;
            if (part->is_array()) {
                if (part->empty()) {
                    binding.FieldError(partAt, "needs at least one control");
                    ok = false;
                }
                for (size_t i = 0; i < part->size(); ++i)
                    paths.emplace_back(&(*part)[i], IndexContentPath(partAt, i));
            } else {
                paths.emplace_back(part, partAt);
            }
            for (const auto& [json, path] : paths) {
                std::optional<InputControl> control = ParsePath(binding, *json, path);
                if (!control) {
                    ok = false;
                    continue;
                }
                // Parts are read as held or not held, so the travel of an axis would be lost.
                if (control->IsAxis()) {
                    binding.FieldError(
                        path, "composite parts are keys or gamepad buttons, not the axis " +
                                  control->Path());
                    ok = false;
                    continue;
                }
                out.parts[p].push_back(*control);
            }
        }
        composite.WarnUnreadFields();
        return ok;
    }

    std::string source_;
    InputActionSet set_;
    // True once controlSchemes was read as a list; until then scheme names are not checked.
    bool schemesKnown_ = false;
    ContentReport report_;
};

}  // namespace

Result<InputActionSet> InputActionSet::Parse(std::string_view text, std::string_view sourceName,
                                             ContentReport* warnings) {
    Result<Json> parsed = ParseJson(text);
    if (!parsed) {
        // Text that is not valid JSON ends here with a single error. The source name is put in
        // front, as on the lines from the reader.
        return Error(std::string(sourceName) + ": " + parsed.error().message,
                     ErrorKind::InvalidArgument);
    }
    return SetReader(sourceName).Read(parsed.value(), warnings);
}

Result<InputActionSet> InputActionSet::Load(const std::filesystem::path& file,
                                            ContentReport* warnings) {
    Result<std::string> text = ReadFile(file);
    if (!text) return text.error();
    return Parse(text.value(), file.string(), warnings);
}

// The pointer refers into maps, so adding a map or calling MoveInto can make it invalid.
InputActionMap* InputActionSet::FindMap(std::string_view name) {
    for (InputActionMap& map : maps)
        if (map.name() == name) return &map;
    return nullptr;
}

void InputActionSet::MoveInto(InputSystem& system) {
    for (InputActionMap& map : maps)
        system.AddMap(std::move(map));
    // The entries are moved-from by now; clearing them keeps FindMap from returning one.
    // controlSchemes is left as it was.
    maps.clear();
}

}  // namespace engine
