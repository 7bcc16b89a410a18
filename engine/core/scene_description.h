#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/core/template_library.h"
#include "engine/util/result.h"

namespace engine {

// A scene described in data: its root objects, each in the template form of
// TemplateFromJson, built in order when the scene loads.
//
//   { "objects": [ { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
//                  { "name": "Main Camera", "components": [ { "type": "Camera" } ] } ] }
//
// Every object and component is checked when the description is read, so a bad scene
// file is reported at start-up with its path, not when the scene opens.
Result<SceneBuilder> SceneBuilderFromJson(const Json& document, const ComponentFactory& factory,
                                          std::string_view source);
Result<SceneBuilder> LoadSceneFile(const std::filesystem::path& file,
                                   const ComponentFactory& factory);

}  // namespace engine
