#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/util/json_record.h"
#include "engine/util/result.h"

namespace engine {

// The component kinds a template file may name, each with a way to add it to an object
// and fill its fields from the file.
class ComponentFactory {
  public:
    // Adds the component to `object` and applies `fields` over its defaults.
    using Add = std::function<void(GameObject& object, const Json& fields, JsonReadReport& report)>;
    // Checks `fields` without a scene, at load time, so a bad file fails early.
    using Check = std::function<void(const Json& fields, JsonReadReport& report)>;

    void Register(std::string typeName, Add add, Check check = nullptr);

    // A component whose fields are declared with Fields()/TESSERA_FIELDS, or one without
    // fields, under the given type name.
    template <class T>
    void Register(std::string typeName) {
        Add add = [](GameObject& object, const Json& fields, JsonReadReport& report) {
            T& component = object.AddComponent<T>();
            if constexpr (JsonRecord<T>) ApplyJson(component, fields, report);
        };
        Check check = [](const Json& fields, JsonReadReport& report) {
            if constexpr (JsonRecord<T>) {
                T probe;
                ApplyJson(probe, fields, report);
            }
        };
        Register(std::move(typeName), std::move(add), std::move(check));
    }

    struct Kind {
        Add add;
        Check check;
    };
    const Kind* Find(std::string_view typeName) const;

  private:
    std::map<std::string, Kind, std::less<>> kinds_;
};

// A component kind read through a fields record (TESSERA_FIELDS): a file's fields go into a
// fresh `Fields`, the `Check(Fields&, JsonReadReport&)` declared beside the record (when there
// is one) reports bad values, and `apply(object, fields)` adds the component. Files are checked
// at load time the same way, without an object.
template <class Fields, class Apply>
void RegisterFieldsKind(ComponentFactory& factory, std::string typeName, Apply apply) {
    factory.Register(
        std::move(typeName),
        [apply](GameObject& object, const Json& json, JsonReadReport& report) {
            Fields f;
            ApplyJson(f, json, report);
            if constexpr (requires { Check(f, report); }) Check(f, report);
            apply(object, f);
        },
        [](const Json& json, JsonReadReport& report) {
            Fields f;
            ApplyJson(f, json, report);
            if constexpr (requires { Check(f, report); }) Check(f, report);
        });
}

// Builds a template from its JSON description:
//
//   { "name": "Torch", "active": true, "layer": 0,
//     "components": [ { "type": "TorchFlicker", "speed": 2.0 } ],
//     "children":   [ { "name": "Sprite", "position": [0, 0.5, 0], "components": [] } ] }
//
// "name" is required; "position" (local, children only), "active", "layer",
// "components" and "children" are optional. Every component's "type" must be registered;
// the other keys of a component are its fields. Errors and field warnings name the
// source and the path, e.g. "rooms/torch.json: children[0].components[1].type: unknown
// component type 'Flame'".
Result<ObjectTemplate> TemplateFromJson(const Json& document, const ComponentFactory& factory,
                                        std::string_view source);

}  // namespace engine
