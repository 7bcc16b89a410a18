#include "core/game_scene.h"

#include "core/core_components.h"
#include "core/data/prefab_library.h"
#include "engine/core/application.h"
#include "engine/core/scene_description.h"
#include "engine/util/log.h"

bool RegisterGameScene(engine::Runtime& runtime) {
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    const std::filesystem::path& content = engine::Application::contentRoot();
    prefabs.LoadFolder(content, "core/templates");
    auto builder =
        engine::LoadSceneFile(content / "core" / "scenes" / "1.Game.json", prefabs.factory());
    if (!builder) {
        engine::Log::Error("[Scene] ", builder.error().message);
        return false;
    }
    runtime.RegisterScene(kGameSceneName, std::move(builder).value());
    return true;
}
