#pragma once

#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/core/template_library.h"
#include "engine/util/json_record.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {

// A scene file names components of layers a test may not link (the presentation's panels,
// the blessings' managers, ...). Each component type of `sceneFile` the factory does not know
// yet is registered as a component that does nothing, so the real scene loads. Register the
// layers the test links first.
inline void StandInForUnknownSceneComponents(ComponentFactory& factory,
                                             const std::filesystem::path& sceneFile) {
    struct StandIn : Component {};
    auto parsed = ParseJson(ReadFileBytes(sceneFile));
    if (!parsed) return;
    auto visit = [&](auto& self, const Json& node) -> void {
        if (node.is_array()) {
            for (const Json& item : node)
                self(self, item);
            return;
        }
        if (!node.is_object()) return;
        if (auto components = node.find("components");
            components != node.end() && components->is_array())
            for (const Json& component : *components)
                if (component.is_object() && component.contains("type") &&
                    component["type"].is_string()) {
                    const std::string type = component["type"];
                    if (!factory.Find(type)) factory.Register<StandIn>(type);
                }
        for (const auto& [key, value] : node.items())
            self(self, value);
    };
    visit(visit, parsed.value());
}

}  // namespace engine::testing
