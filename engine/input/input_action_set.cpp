#include "engine/input/input_action_set.h"
#include "engine/util/text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/input/input_system.h"
#include "engine/util/json_record.h"
#include "engine/util/load_report.h"
#include "engine/util/log.h"
#include "engine/util/read_file.h"

namespace engine {
namespace {

std::string Field(const std::string& where, std::string_view key) {
    if (where.empty()) return std::string(key);
    return where + "." + std::string(key);
}

std::string Indexed(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Walks the document collecting every problem, so whoever fixes the file sees all its
// mistakes at once.
class SetReader {
  public:
    explicit SetReader(std::string_view source) : source_(source) {}

    Result<InputActionSet> Read(const Json& document) {
        if (!document.is_object()) {
            Fail("(top level)", "expected an object, got " + std::string(JsonTypeName(document)));
            return Finish();
        }
        WarnUnknownKeys(document, {"controlSchemes", "maps"}, "");
        ReadSchemes(document);
        ReadMaps(document);
        return Finish();
    }

  private:
    void Fail(const std::string& where, std::string_view what) {
        errors_.push_back(source_ + ": " + where + ": " + std::string(what));
    }

    Result<InputActionSet> Finish() {
        if (errors_.empty()) return std::move(set_);
        return LoadErrorsToError(errors_);
    }

    void WarnUnknownKeys(const Json& object, std::initializer_list<std::string_view> known,
                         const std::string& where) {
        WarnUnknownJsonKeys(object, known, where.empty() ? source_ : source_ + ": " + where);
    }

    // nullptr when absent (reported when required) or of the wrong type (reported).
    const Json* Member(const Json& object, std::string_view key, const std::string& where,
                       Json::value_t type, std::string_view typeName, bool required) {
        auto it = object.find(std::string(key));
        if (it == object.end()) {
            if (required) Fail(Field(where, key), "missing");
            return nullptr;
        }
        bool fits = it->type() == type || (type == Json::value_t::number_float && it->is_number());
        if (!fits) {
            Fail(Field(where, key),
                 "expected " + std::string(typeName) + ", got " + std::string(JsonTypeName(*it)));
            return nullptr;
        }
        return &*it;
    }

    const Json* Array(const Json& o, std::string_view key, const std::string& where,
                      bool required) {
        return Member(o, key, where, Json::value_t::array, "array", required);
    }

    std::optional<std::string> Text(const Json& o, std::string_view key, const std::string& where,
                                    bool required) {
        const Json* j = Member(o, key, where, Json::value_t::string, "string", required);
        if (!j) return std::nullopt;
        return j->get<std::string>();
    }

    void ReadSchemes(const Json& document) {
        const Json* list = Array(document, "controlSchemes", "", true);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = Indexed("controlSchemes", i);
            const Json& item = (*list)[i];
            if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
                Fail(at, "expected a non-empty string");
                continue;
            }
            const std::string& name = item.get_ref<const std::string&>();
            if (std::find(set_.controlSchemes.begin(), set_.controlSchemes.end(), name) !=
                set_.controlSchemes.end()) {
                Fail(at, "scheme " + Quoted(name) + " is listed twice");
                continue;
            }
            set_.controlSchemes.push_back(name);
        }
        schemesKnown_ = true;
    }

    void ReadMaps(const Json& document) {
        const Json* list = Array(document, "maps", "", true);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = Indexed("maps", i);
            const Json& item = (*list)[i];
            if (!item.is_object()) {
                Fail(at, "expected an object, got " + std::string(JsonTypeName(item)));
                continue;
            }
            WarnUnknownKeys(item, {"name", "actions"}, at);
            std::optional<std::string> name = Text(item, "name", at, true);
            if (name && name->empty()) {
                Fail(Field(at, "name"), "must not be empty");
                name.reset();
            }
            if (name && std::any_of(set_.maps.begin(), set_.maps.end(),
                                    [&](const InputActionMap& m) { return m.name() == *name; })) {
                Fail(Field(at, "name"), "map " + Quoted(*name) + " is defined twice");
                name.reset();
            }
            InputActionMap map(name.value_or(""));
            ReadActions(item, at, map);
            if (name) set_.maps.push_back(std::move(map));
        }
    }

    void ReadActions(const Json& mapJson, const std::string& mapAt, InputActionMap& map) {
        const Json* list = Array(mapJson, "actions", mapAt, true);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = Indexed(Field(mapAt, "actions"), i);
            const Json& item = (*list)[i];
            if (!item.is_object()) {
                Fail(at, "expected an object, got " + std::string(JsonTypeName(item)));
                continue;
            }
            WarnUnknownKeys(item, {"name", "type", "initialStateCheck", "bindings"}, at);
            std::optional<std::string> name = Text(item, "name", at, true);
            if (name && name->empty()) {
                Fail(Field(at, "name"), "must not be empty");
                name.reset();
            }
            if (name && map.FindAction(*name)) {
                Fail(Field(at, "name"), "action " + Quoted(*name) + " is defined twice");
                name.reset();
            }
            std::optional<InputActionKind> kind = ReadKind(item, at);
            const Json* initial =
                Member(item, "initialStateCheck", at, Json::value_t::boolean, "boolean", false);
            // Read the bindings even when the action is broken, to report their problems.
            InputAction scratch("", kind.value_or(InputActionKind::Button));
            InputAction* action = nullptr;
            if (name && kind) action = &map.AddAction(*name, *kind);
            InputAction& target = action ? *action : scratch;
            if (initial) target.SetInitialStateCheck(initial->get<bool>());
            ReadBindings(item, at, target, kind.has_value());
        }
    }

    std::optional<InputActionKind> ReadKind(const Json& item, const std::string& at) {
        std::optional<std::string> type = Text(item, "type", at, true);
        if (!type) return std::nullopt;
        for (InputActionKind k :
             {InputActionKind::Button, InputActionKind::Value, InputActionKind::Vector2}) {
            if (EqualsIgnoringCase(*type, ToString(k))) return k;
        }
        Fail(Field(at, "type"),
             "unknown action type " + Quoted(*type) + " (expected Button, Value or Vector2)");
        return std::nullopt;
    }

    void ReadBindings(const Json& actionJson, const std::string& actionAt, InputAction& action,
                      bool kindKnown) {
        const Json* list = Array(actionJson, "bindings", actionAt, true);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = Indexed(Field(actionAt, "bindings"), i);
            const Json& item = (*list)[i];
            if (!item.is_object()) {
                Fail(at, "expected an object, got " + std::string(JsonTypeName(item)));
                continue;
            }
            std::optional<InputBinding> binding = ReadBinding(item, at);
            if (!binding) continue;
            if (kindKnown && !InputAction::ShapeFits(action.kind(), binding->shape)) {
                Fail(at, action.kind() == InputActionKind::Vector2
                             ? "a Vector2 action takes \"composite\" or \"stick\" bindings"
                             : "a " + std::string(ToString(action.kind())) +
                                   " action takes \"control\" bindings");
                continue;
            }
            if (kindKnown) (void)action.AddBinding(std::move(*binding));
        }
    }

    std::optional<InputBinding> ReadBinding(const Json& item, const std::string& at) {
        WarnUnknownKeys(item, {"scheme", "control", "composite", "stick", "deadzone"}, at);
        int shapes = int(item.contains("control")) + int(item.contains("composite")) +
                     int(item.contains("stick"));
        if (shapes != 1) {
            Fail(at, "needs exactly one of \"control\", \"composite\" and \"stick\"");
            return std::nullopt;
        }
        bool ok = true;
        std::string scheme;
        if (item.contains("scheme")) {
            std::optional<std::string> s = Text(item, "scheme", at, false);
            if (!s) {
                ok = false;
            } else if (!s->empty() && schemesKnown_ &&
                       std::find(set_.controlSchemes.begin(), set_.controlSchemes.end(), *s) ==
                           set_.controlSchemes.end()) {
                Fail(Field(at, "scheme"),
                     "unknown control scheme " + Quoted(*s) + " (not in controlSchemes)");
                ok = false;
            } else {
                scheme = *s;
            }
        }
        std::optional<float> deadzone;
        if (item.contains("deadzone")) {
            const Json* d =
                Member(item, "deadzone", at, Json::value_t::number_float, "number", false);
            if (!d) {
                ok = false;
            } else {
                double v = d->get<double>();
                if (!(v >= 0 && v < 1)) {
                    Fail(Field(at, "deadzone"), "must be at least 0 and below 1");
                    ok = false;
                } else {
                    deadzone = float(v);
                }
            }
        }

        InputBinding binding;
        if (item.contains("control")) {
            std::optional<InputControl> control = ReadControl(item, "control", at);
            if (!control) return std::nullopt;
            if (deadzone && !control->IsAxis()) {
                Fail(Field(at, "deadzone"),
                     "applies only to axes and sticks, not to " + control->Path());
                ok = false;
            }
            binding = InputBinding::ForControl(*control, scheme, deadzone.value_or(0.0f));
        } else if (item.contains("composite")) {
            if (deadzone) {
                Fail(Field(at, "deadzone"), "applies only to axes and sticks, not to composites");
                ok = false;
            }
            if (!ReadComposite(item, at, binding)) return std::nullopt;
            binding.controlScheme = scheme;
        } else {
            std::optional<std::string> stick = Text(item, "stick", at, false);
            if (!stick) return std::nullopt;
            GamepadStick which;
            if (EqualsIgnoringCase(*stick, "Left")) {
                which = GamepadStick::Left;
            } else if (EqualsIgnoringCase(*stick, "Right")) {
                which = GamepadStick::Right;
            } else {
                Fail(Field(at, "stick"),
                     "unknown stick " + Quoted(*stick) + " (expected Left or Right)");
                return std::nullopt;
            }
            binding = InputBinding::ForStick(
                which, scheme, deadzone.value_or(InputBinding::kDefaultStickDeadzone));
        }
        if (!ok) return std::nullopt;
        return binding;
    }

    std::optional<InputControl> ParsePath(const Json& value, const std::string& at) {
        if (!value.is_string()) {
            Fail(at, "expected a control path string, got " + std::string(JsonTypeName(value)));
            return std::nullopt;
        }
        ParsedInputControl parsed = ParseInputControlPath(value.get_ref<const std::string&>());
        if (!parsed.control) {
            Fail(at, parsed.error);
            return std::nullopt;
        }
        return parsed.control;
    }

    std::optional<InputControl> ReadControl(const Json& item, std::string_view key,
                                            const std::string& at) {
        return ParsePath(item.at(std::string(key)), Field(at, key));
    }

    bool ReadComposite(const Json& item, const std::string& bindingAt, InputBinding& binding) {
        std::string at = Field(bindingAt, "composite");
        const Json& composite = item.at("composite");
        if (!composite.is_object()) {
            Fail(at, "expected an object, got " + std::string(JsonTypeName(composite)));
            return false;
        }
        WarnUnknownKeys(composite, {"up", "down", "left", "right"}, at);
        binding.shape = InputBinding::Shape::Composite;
        static constexpr std::string_view kParts[] = {"up", "down", "left", "right"};
        bool ok = true;
        for (size_t p = 0; p < InputBinding::PartCount; ++p) {
            std::string partAt = Field(at, kParts[p]);
            auto it = composite.find(std::string(kParts[p]));
            if (it == composite.end()) {
                Fail(partAt, "missing");
                ok = false;
                continue;
            }
            std::vector<std::pair<const Json*, std::string>> paths;
            if (it->is_array()) {
                if (it->empty()) {
                    Fail(partAt, "needs at least one control");
                    ok = false;
                }
                for (size_t i = 0; i < it->size(); ++i)
                    paths.emplace_back(&(*it)[i], Indexed(partAt, i));
            } else {
                paths.emplace_back(&*it, partAt);
            }
            for (const auto& [json, path] : paths) {
                std::optional<InputControl> control = ParsePath(*json, path);
                if (!control) {
                    ok = false;
                    continue;
                }
                if (control->IsAxis()) {
                    Fail(path, "composite parts are keys or gamepad buttons, not the axis " +
                                   control->Path());
                    ok = false;
                    continue;
                }
                binding.parts[p].push_back(*control);
            }
        }
        return ok;
    }

    std::string source_;
    InputActionSet set_;
    bool schemesKnown_ = false;
    std::vector<std::string> errors_;
};

}  // namespace

Result<InputActionSet> InputActionSet::Parse(std::string_view text, std::string_view sourceName) {
    Result<Json> parsed = ParseJson(text);
    if (!parsed) {
        return Error(std::string(sourceName) + ": " + parsed.error().message,
                     ErrorKind::InvalidArgument);
    }
    return SetReader(sourceName).Read(parsed.value());
}

Result<InputActionSet> InputActionSet::Load(const std::filesystem::path& file) {
    Result<std::string> text = ReadFile(file);
    if (!text) return text.error();
    return Parse(text.value(), file.string());
}

InputActionMap* InputActionSet::FindMap(std::string_view name) {
    for (InputActionMap& map : maps)
        if (map.name() == name) return &map;
    return nullptr;
}

void InputActionSet::MoveInto(InputSystem& system) {
    for (InputActionMap& map : maps)
        system.AddMap(std::move(map));
    maps.clear();
}

}  // namespace engine
