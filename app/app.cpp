#include "app/app.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads_check_placer.h"
#include "app/autoplay_bot.h"
#include "app/blessing_placements.h"
#include "app/content_check.h"
#include "app/demo_scene.h"
#include "app/floor_moves.h"
#include "app/game_clear_trigger.h"
#include "app/karma_prices_command.h"
#include "app/loot_command.h"
#include "app/pixel_art.h"
#include "app/run_paths.h"
#include "app/run_summary.h"
#include "app/run_tally.h"
#include "app/title_scene.h"
#include "audio/sound_manager.h"
#include "core/data/prefab_library.h"
#include "core/game_scene.h"
#include "core/save/cloud_backend.h"
#include "core/save/game_cloud_save_adapter.h"
#include "core/save/open_saving.h"
#include "core/save/save_load_data_manager.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_engine.h"
#include "engine/backend/local/local_backend.h"
#include "engine/core/application.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"
#include "engine/input/replay_script.h"
#include "engine/input/window_mode_keys.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_assets.h"
#include "engine/online/local_analytics.h"
#include "engine/online/online_services.h"
#include "engine/online/services_script.h"
#include "engine/platform/null/null_platform.h"
#include "engine/platform/quit_signal.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/platform/sdl/sdl_offscreen_renderer.h"
#include "engine/platform/sdl/sdl_window_platform.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/util/atomic_file.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "engine/util/scratch_folder.h"
#include "engine/util/text.h"
#include "game/game_components.h"
#include "online/login_scene.h"
#include "presentation/settings/settings_language_popup.h"
#include "presentation/settings/start_locale.h"
#include "server/game_server.h"
#include "world/chapter/chapter_catalog.h"
#include "world/chapter/chapter_definitions_file.h"
#include "world/chapter/linear_chapter_manager.h"

namespace tessera {

namespace {

constexpr double kDefaultHeadlessSeconds = 5.0;
// A headless run's full-screen ad closes by itself this long after it shows: after the
// rewarded one's reward.
constexpr double kHeadlessAdCloseSeconds = 6.0;

// A headless run must not leave files behind unless it was given a folder to keep.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::filesystem::path ContentRoot() {
    if (const char* env = std::getenv("TESSERA_CONTENT_DIR"); env && *env) return env;
    return TESSERA_CONTENT_DIR;
}

// The clips the synthesiser rendered at build time.
std::filesystem::path AudioFolder() {
    if (const char* env = std::getenv("TESSERA_AUDIO_DIR"); env && *env) return env;
    return TESSERA_AUDIO_DIR;
}

// The action maps every scene reads its input from.
void LoadInputActions(engine::Runtime& runtime, engine::ContentReport& report) {
    std::filesystem::path file =
        engine::Application::contentRoot() / "engine" / "input_actions.json";
    auto actions = engine::InputActionSet::Load(file, &report);
    if (!actions) {
        report.AddErrorLines(actions.error());
        return;
    }
    actions.value().MoveInto(runtime.Service<engine::InputSystem>());
}

// The interface's string tables, every locale, and the fonts and looks of the asset tables.
void LoadLocalization(engine::Runtime& runtime, engine::ContentReport& report) {
    runtime.Service<engine::Localization>().LoadFolder(
        engine::Application::contentRoot() / "localization", report);
    runtime.Service<engine::LocalizedAssets>().LoadCatalogFolder(
        engine::Application::contentRoot() / "localization", report);
}

// The procedural looks every scene's sprites draw in.
void LoadSpriteLooks(engine::Runtime& runtime, engine::ContentReport& report) {
    if (auto loaded = runtime.Service<engine::SpriteDrawSystem>().LoadShippedLooks(); !loaded)
        report.AddErrorLines(loaded.error());
}

std::optional<std::string> FindSceneIgnoringCase(const engine::Runtime& runtime,
                                                 const std::string& wanted) {
    for (const auto& name : runtime.sceneNames())
        if (engine::EqualsIgnoringCase(name, wanted)) return name;
    return std::nullopt;
}

std::unique_ptr<engine::Platform> MakePlatform(const AppOptions& options, bool& windowed) {
    windowed = false;
    if (!options.headless && engine::SdlWindowPlatform::DisplayAvailable()) {
        if (auto window = engine::SdlWindowPlatform::Create()) {
            windowed = true;
            return window;
        }
        engine::Log::Warning("[App] no window could be opened; running headless");
    }
    std::unique_ptr<engine::Renderer> renderer;
    if (options.screenshot) {
        renderer = engine::MakeOffscreenRenderer(1280, 720);
        if (!renderer) engine::Log::Error("[App] no offscreen renderer: the screenshot will fail");
    }
    return std::make_unique<engine::NullPlatform>(engine::NullPlatform::Options{},
                                                  std::move(renderer));
}

}  // namespace

// One line per stage of the active chapter for a seed, for designers and golden tests.
int PrintCatalog(uint32_t seed) {
    auto content =
        LoadChapterDefinitions(engine::Application::contentRoot() / kChapterDefinitionsFile);
    if (!content) {
        std::cerr << "tessera: " << content.error().message << "\n";
        return 2;
    }
    for (const std::string& line : DescribeChapterCatalog(seed, content.value()))
        std::cout << line << "\n";
    return 0;
}

int RunApp(const AppOptions& options) {
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.command == "catalog") {
        engine::Application::SetContentRoot(ContentRoot());
        return PrintCatalog(*options.seed);
    }
    if (options.command == "art")
        return WriteContactSheet(ArtFolder(), *options.contactSheet, std::cerr);
    if (options.command == "karma-prices") {
        engine::Application::SetContentRoot(ContentRoot());
        return PrintKarmaPrices(engine::Application::contentRoot(), std::cout, std::cerr);
    }
    if (options.command == "loot") {
        engine::Application::SetContentRoot(ContentRoot());
        return PrintLootDraws(engine::Application::contentRoot(), options.lootTable, *options.rolls,
                              *options.seed, std::cout, std::cerr);
    }
    // The whole run counts, loading and saving included: it is what a bot's hour costs.
    const auto wallStart = std::chrono::steady_clock::now();
    // Before anything that can block or take long (opening the log, reading the replay,
    // loading content), so a signal in those first moments still ends through the quit path.
    engine::InstallQuitSignalHandlers();
    // Every path is checked before anything is opened or written, so a bad one costs nothing.
    {
        std::vector<std::string> problems;
        auto note = [&](std::string problem) {
            if (!problem.empty()) problems.push_back(std::move(problem));
        };
        if (options.replay) note(CheckInputFile("--replay", *options.replay));
        if (options.servicesFile) note(CheckInputFile("--services", *options.servicesFile));
        if (options.logFile) note(CheckOutputFile("--log", *options.logFile));
        if (options.screenshot) note(CheckOutputFile("--screenshot", *options.screenshot));
        if (options.summaryJson) note(CheckOutputFile("--summary-json", *options.summaryJson));
        if (problems.empty() && options.dataDir) note(PrepareDataFolder(*options.dataDir));
        for (const std::string& problem : problems)
            std::cerr << "tessera: " << problem << "\n";
        if (!problems.empty()) return 2;
    }
    if (options.logFile && !engine::Log::OpenFile(*options.logFile)) {
        std::cerr << "tessera: cannot open log file '" << options.logFile->string() << "'\n";
        return 2;
    }

    engine::Application::SetContentRoot(ContentRoot());
    std::optional<engine::ReplayScript> replay;
    if (options.replay) {
        auto loaded = engine::ReplayScript::Load(*options.replay);
        if (!loaded) {
            std::cerr << "tessera: " << loaded.error().message << "\n";
            return 2;
        }
        replay = std::move(loaded).value();
    }

    bool windowed = false;
    std::unique_ptr<engine::Platform> platform = MakePlatform(options, windowed);
    if (replay) replay->ScheduleOn(static_cast<engine::NullPlatform&>(*platform));

    uint32_t seed = options.seed ? *options.seed
                    : windowed   ? static_cast<uint32_t>(std::time(nullptr))
                                 : 1u;
    engine::Random::InitState(seed);
    // One seed, one run: headless chapters draw their seeds from the seeded source too.
    LinearChapterManager::SetSeedSource(windowed
                                            ? LinearChapterManager::SeedSource::ClockAndIdentity
                                            : LinearChapterManager::SeedSource::EngineRandom);

    // Made only when the run keeps no folder: a run killed before its exit would leave it.
    std::optional<TemporaryFolder> scratch;
    if (!options.dataDir && !windowed) scratch.emplace();
    std::filesystem::path dataDir = options.dataDir ? *options.dataDir
                                    : windowed      ? engine::DefaultDataFolderPath()
                                                    : scratch->path();
    // The run's own folder goes at exit: its saves need no syncs to survive a power loss.
    std::optional<engine::ScratchFolderMark> scratchMark;
    if (scratch) scratchMark.emplace(scratch->path());
    engine::Application::Configure(dataDir);

    int exitCode = 0;
    {
        engine::Runtime runtime(*platform);
        // Nobody looks at a headless run: only a requested screenshot draws its frame.
        runtime.SetDrawFrames(windowed);
        // Every shipped content file is read before the run, and any error stops the start
        // with all the problems found: broken content must not give a run that looks fine.
        engine::ContentReport content;
        runtime.Service<engine::AudioClipLibrary>().LoadFolder(AudioFolder());
        // The window plays through the sound device when there is one; headless runs, and a
        // window without a device, keep the recording null backend.
        if (windowed)
            if (auto device = engine::MakeSdlAudioBackend())
                runtime.Service<engine::AudioEngine>().SetBackend(std::move(device));
        LoadInputActions(runtime, content);
        // F11 and Alt+Enter switch full screen; the last choice comes back at the start.
        runtime.Service<engine::WindowModeKeys>().ApplySaved();
        LoadSpriteLooks(runtime, content);
        LoadPixelArt(runtime, ArtFolder(), engine::Application::contentRoot());
        LoadLocalization(runtime, content);
        RegisterTitleScene(runtime);
        RegisterDemoScene(runtime);
        engine::ComponentFactory& components = runtime.Service<PrefabLibrary>().factory();
        RegisterGameComponents(components);
        // A scene file that does not load is an error of the report, as any content's.
        RegisterGameScene(runtime, content);
        RegisterLoginScene(runtime, content);
        CheckContent(runtime, engine::Application::contentRoot(), content);
        if (RefuseBrokenContent(content, engine::Application::contentRoot())) return 2;
        {
            std::string problem;
            StartLocaleInputs inputs{options.locale,
                                     engine::Application::preferences().GetString(
                                         SettingsLanguagePopup::kSelectedLocaleKey),
                                     platform->PreferredLocales(), windowed};
            if (!ApplyStartLocale(runtime.Service<engine::Localization>(), inputs, problem)) {
                std::cerr << "tessera: " << problem << "\n";
                return 2;
            }
        }
        std::string firstScene = kGameSceneName;
        if (options.scene) {
            auto found = FindSceneIgnoringCase(runtime, *options.scene);
            if (!found) {
                std::cerr << "tessera: no scene named '" << *options.scene << "'; scenes:";
                for (const auto& name : runtime.sceneNames())
                    std::cerr << " " << name;
                std::cerr << "\n";
                return 2;
            }
            firstScene = *found;
        }
        // The window opens on the login screen, unless a scene or a developer option that
        // acts on the game scene's start is asked for.
        const bool signIn = options.signIn || (windowed && !options.scene && !options.floor &&
                                               options.blessings.empty());
        if (signIn) {
            // The outside services' local stand-ins: analytics and crash reports in the data
            // folder, the rest as the services file scripts them.
            engine::OnlineServices& online = runtime.Service<engine::OnlineServices>();
            auto analytics = std::make_unique<engine::LocalAnalytics>(
                runtime.Service<engine::MainThreadQueue>(), online.clock(),
                engine::LocalAnalytics::Options{dataDir, 1 << 20, {}, 0});
            engine::LocalAnalytics* localAnalytics = analytics.get();
            online.SetAnalytics(std::move(analytics));
            // Nobody clicks a headless run's ad closed: it closes by itself after its reward.
            if (!windowed) {
                engine::SimulatedAdNetwork::Script ads = online.simulatedAds().script();
                ads.closeAfterSeconds = kHeadlessAdCloseSeconds;
                online.simulatedAds().SetScript(std::move(ads));
            }
            if (options.servicesFile) {
                if (auto applied =
                        engine::ApplyServicesFile(*options.servicesFile, online, localAnalytics);
                    !applied) {
                    std::cerr << "tessera: error: " << applied.error().message << "\n";
                    return 2;
                }
            }
            // The sign-in opens saving in its finishing step; the manager waits unopened.
            if (!SaveLoadDataManager::TryGetInstance())
                runtime.CreateGameObject("SaveLoadDataManager").AddComponent<SaveLoadDataManager>();
            firstScene = kLoginSceneName;
        } else {
            // Without the sign-in scene the app opens saving before any scene: the game flow
            // must find the save loaded when it boots.
            OpenSaving(runtime);
        }
        // The player's cloud store: the local backend in the data folder, with the game's
        // server functions, mirrored by the cloud save adapter.
        auto backend = std::make_unique<engine::LocalBackend>(
            runtime, engine::LocalBackendOptions{dataDir / engine::kLocalBackendFileName, 0});
        server::InstallGameServer(*backend);
        CloudBackend::Set(backend.get());
        runtime.CreateGameObject("GameCloudSaveAdapter").AddComponent<GameCloudSaveAdapter>();
        // The sound manager outlives the scenes; it applies the saved sound settings at its start.
        runtime.CreateGameObject("SoundManager").AddComponent<SoundManager>();
        // The replay's push lines reach the push stand-in at their times.
        if (replay)
            for (const engine::ReplayScript::Push& push : replay->pushes())
                runtime.Service<engine::OnlineServices>().localPush().Send(push.notification,
                                                                           push.time);
        runtime.LoadScene(firstScene);
        std::optional<RunTally> tally(std::in_place, runtime);
        std::optional<FloorMoves> floorMoves;
        std::optional<GameClearTrigger> gameClear;
        if (options.gameClear && firstScene == kGameSceneName) gameClear.emplace(runtime);
        std::optional<AdsCheckPlacer> adsCheck;
        if (options.adsCheck) adsCheck.emplace(runtime, *options.adsCheck, options.adsShow);
        std::optional<BlessingPlacements> blessingPlacements;
        if (!options.blessings.empty()) {
            if (firstScene == kGameSceneName)
                blessingPlacements.emplace(runtime, options.blessings);
            else
                engine::Log::Warning(
                    "[App] --blessings places onto the game scene's board; "
                    "ignored in '",
                    firstScene, "'");
        }
        if (options.floor) {
            if (firstScene == kGameSceneName)
                floorMoves.emplace(runtime, *options.floor);
            else
                engine::Log::Warning("[App] --floor moves through the game scene; ignored in '",
                                     firstScene, "'");
        }
        // Started for a window but finding no display, the program shows what it can: the bot
        // plays a headless run.
        bool fellBackToHeadless = !windowed && !options.headless && !replay;
        std::optional<AutoplayBot> bot;
        if (options.autoplay || fellBackToHeadless)
            bot.emplace(runtime, static_cast<engine::NullPlatform&>(*platform), seed);

        engine::RunLimits limits;
        if (options.frames) limits.maxFrames = *options.frames;
        if (options.seconds) limits.maxSeconds = *options.seconds;
        if (!windowed && !options.frames && !options.seconds)
            limits.maxSeconds = kDefaultHeadlessSeconds;

        int64_t frames = 0;
        if (options.screenshot) {
            // The picture is of the last frame of the run.
            if (limits.maxFrames > 0) limits.maxFrames -= 1;
            frames = runtime.Run(limits);
            if (!runtime.quitRequested()) {
                runtime.RequestScreenshot(*options.screenshot);
                runtime.RunFrame();
                ++frames;
            }
            if (!runtime.lastScreenshotOk()) {
                engine::Log::Error("[App] screenshot '", options.screenshot->string(),
                                   "' was not written");
                exitCode = 1;
            }
        } else {
            frames = runtime.Run(limits);
        }
        std::string sceneName = runtime.activeScene().name();
        if (options.summaryJson) {
            engine::Json summary =
                DescribeRun(frames, engine::Time::unscaledTime(), seed, sceneName, &*tally);
            if (auto written = engine::WriteFileAtomic(
                    *options.summaryJson,
                    summary.dump(4, ' ', false, engine::Json::error_handler_t::replace) + "\n");
                !written) {
                engine::Log::Error("[App] summary '", options.summaryJson->string(),
                                   "' was not written: ", written.error().message);
                exitCode = 1;
            }
        }
        // What the run spent on pictures; the recording renderer is there unless a
        // screenshot asked for pixels.
        int drawnFrames = -1;
        std::string drawCalls;
        if (!windowed) {
            auto& null = static_cast<engine::NullPlatform&>(*platform);
            drawnFrames = null.PresentedFrames();
            if (const engine::RecordingRenderer* recording = null.Recording())
                drawCalls = ", draw calls: " + std::to_string(recording->TotalCalls());
        }
        int botTaps = bot ? bot->taps() : -1;
        int botSkills = bot ? bot->skills() : 0;
        bot.reset();
        floorMoves.reset();
        gameClear.reset();
        blessingPlacements.reset();
        tally.reset();
        // The quit flush reaches the backend, so the backend outlives the shutdown.
        runtime.Shutdown();
        CloudBackend::Set(nullptr);
        backend.reset();

        if (!windowed) {
            std::printf(
                "tessera: headless run of %lld frames, %.2f s of game time, seed %u, scene '%s'\n",
                static_cast<long long>(frames), engine::Time::unscaledTime(), seed,
                sceneName.c_str());
            if (botTaps >= 0)
                std::printf("tessera: autoplay made %d taps (%d held for the skill)\n", botTaps,
                            botSkills);
            std::fflush(stdout);
            // On stderr, so the stdout lines stay the same from run to run.
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            const double game = engine::Time::unscaledTime();
            std::fprintf(stderr,
                         "tessera: %.2f s of game time in %.3f s of wall time, %.0fx real time, "
                         "frames drawn: %d%s\n",
                         game, wall, wall > 0 ? game / wall : 0.0, drawnFrames, drawCalls.c_str());
        }
    }
    engine::Application::Reset();
    engine::Log::CloseFile();
    LinearChapterManager::SetSeedSource(LinearChapterManager::SeedSource::ClockAndIdentity);
    return exitCode;
}

}  // namespace tessera
