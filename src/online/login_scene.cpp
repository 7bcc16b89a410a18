#include "online/login_scene.h"

#include "core/data/prefab_library.h"
#include "engine/core/application.h"
#include "engine/core/scene_description.h"

bool RegisterLoginScene(engine::Runtime& runtime, engine::ContentReport& report) {
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    const std::filesystem::path& content = engine::Application::contentRoot();
    auto builder =
        engine::LoadSceneFile(content / "online" / "scenes" / "0.Login.json", prefabs.factory());
    if (!builder) {
        report.AddErrorLines(builder.error());
        return false;
    }
    runtime.RegisterScene(kLoginSceneName, std::move(builder).value());
    return true;
}
