/*
 * Checks scene JSON up front, turning each root into a template, and returns a builder that
 * instantiates those templates in array order on each run.
 */
#include "engine/core/scene_description.h"

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/util/read_file.h"

namespace engine {

Result<SceneBuilder> SceneBuilderFromJson(const Json& document, const ComponentFactory& factory,
                                          std::string_view source) {
    if (!document.is_object()) return Error(std::string(source) + ": expected an object");
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array())
        return Error(std::string(source) + ": objects: an array of objects is required");

    // Shared so that copies of the builder use one template list, which outlives this call.
    auto roots = std::make_shared<std::vector<ObjectTemplate>>();
    for (size_t i = 0; i < objects->size(); ++i) {
        // With source "b.json", the third object gets "b.json: objects[2]".
        std::string path = std::string(source) + ": objects[" + std::to_string(i) + "]";
        auto made = TemplateFromJson((*objects)[i], factory, path);
        if (!made) return made.error();
        roots->push_back(std::move(made).value());
    }
    // The Scene argument is unused: Instantiate without a parent adds roots to the current
    // runtime's active scene, so the target must already be active.
    return SceneBuilder([roots](Scene&) {
        for (const ObjectTemplate& root : *roots)
            Instantiate(root, Vec3{});
    });
}

Result<SceneBuilder> LoadSceneFile(const std::filesystem::path& file,
                                   const ComponentFactory& factory) {
    auto text = ReadFile(file);
    if (!text) return Error(file.string() + ": " + text.error().message, text.error().kind);
    auto json = ParseJson(text.value());
    if (!json) return Error(file.string() + ": " + json.error().message);
    return SceneBuilderFromJson(json.value(), factory, file.filename().string());
}

}  // namespace engine
