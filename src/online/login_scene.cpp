/*
 * Loads the ads manifest, the online templates and the login scene file, then registers the scene
 * under kLoginSceneName. Problems are collected in the report, and the result tells only whether
 * the scene was registered.
 */
#include "online/login_scene.h"

#include "core/data/prefab_library.h"
#include "engine/core/application.h"
#include "engine/core/scene_description.h"
#include "online/ads/ads_manifest.h"

bool RegisterLoginScene(engine::Runtime& runtime, engine::ContentReport& report) {
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    const std::filesystem::path& content = engine::Application::contentRoot();
    // The ads manager's template and its manifest, read before the scene that names them.
    if (auto manifest = OutGame::Ads::AdsManifestLibrary::Current().Load(content, kAdsManifestFile);
        !manifest)
        report.AddErrorLines(manifest.error());
    report.Append(prefabs.LoadFolder(content, kOnlineTemplatesFolder));
    auto builder =
        engine::LoadSceneFile(content / "online" / "scenes" / "0.Login.json", prefabs.factory());
    // Only this failure stops the registration; manifest and template errors are reported and
    // loading carries on.
    if (!builder) {
        report.AddErrorLines(builder.error());
        return false;
    }
    runtime.RegisterScene(kLoginSceneName, std::move(builder).value());
    return true;
}
