/*
 * Runs a play session: it boots the managers, continues a saved run or opens a fresh lobby,
 * restarts runs, and keeps the player list, the popup pause and the play time. A fresh start
 * resets the run state, consumes pending grants and then builds the lobby; Boot puts the grants
 * off when a saved run could be continued. Continuing tears that lobby down and builds the saved
 * room in its place. Other systems are reached through Neighbour and tested for null before use,
 * so a scene lacking one skips that step.
 */
#include "core/flow/game_manager.h"

#include <algorithm>

#include <cmath>

#include "core/data/data_manager.h"
#include "core/data/prefab_library.h"
#include "core/event_manager.h"
#include "core/pool/object_pool_manager.h"
#include "core/save/game_cloud_save_adapter.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "core/settings/cheat_settings.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/util/log.h"

namespace {

using engine::Log;

// With a first wait of 0.5 s and 0.1 s after each attempt, the search gives up after about 2.5 s.
constexpr int kNoticeSearchAttempts = 20;

// Steps that belong to layers not present in this build are logged, not faked.
void Skipped(const char* step, const char* missing) {
    Log::Info("[GameManager] ", step, " skipped: no ", missing, " in the scene");
}

}  // namespace

// ---- players -------------------------------------------------------------------------

Player* GameManager::GetCharacterByIndex(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(players_.size())) return nullptr;
    const PlayerEntry& entry = players_[static_cast<size_t>(idx)];
    // The raw pointer is handed out only while the component behind it lives. A dead entry gives
    // null but keeps its place until RemovePlayer, so later indices do not shift.
    return entry.life ? entry.player : nullptr;
}

engine::Component* GameManager::GetCharacterComponentByIndex(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(players_.size())) return nullptr;
    return players_[static_cast<size_t>(idx)].life.get();
}

void GameManager::AddPlayer(Player& player, engine::Component& playerComponent) {
    players_.push_back({&player, engine::Ref(&playerComponent)});
}

// Erasing closes the gap: once the player at index 0 is removed, the one at index 1 answers to 0.
// An index is therefore not a lasting id for a player.
void GameManager::RemovePlayer(const Player& player) {
    std::erase_if(players_, [&](const PlayerEntry& e) { return e.player == &player; });
}

// ---- lifecycle -----------------------------------------------------------------------

void GameManager::OnSingletonAwake() {
    FindMainCamera(true);
}

// The owner reference goes empty when the camera component is destroyed, which starts a new search
// here, so the next scene's camera is picked up on first use. The search is silent because it
// repeats on each call while there is no camera.
ICameraController* GameManager::MainCameraFollow() {
    if (!mainCameraOwner_) FindMainCamera(false);
    return mainCameraOwner_ ? mainCameraFollow_ : nullptr;
}

// Clears both fields before searching, so a failed search leaves no earlier camera behind. The
// interface pointer and its owner are either both set or both empty on return.
void GameManager::FindMainCamera(bool logMissing) {
    mainCameraFollow_ = nullptr;
    mainCameraOwner_.Reset();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        if (logMissing) Log::Error("Main Camera not found.");
        return;
    }
    mainCameraFollow_ = camera->GetComponent<ICameraController>();
    if (!mainCameraFollow_) {
        if (logMissing) Log::Error("CameraFollow missing on MainCamera.");
        return;
    }
    // Held through the component's life, so a camera destroyed with its scene is never
    // called through a stale pointer.
    mainCameraOwner_ =
        engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(mainCameraFollow_));
    // A controller that is not an engine component has no lifetime to watch, so its pointer is
    // dropped as well.
    if (!mainCameraOwner_) mainCameraFollow_ = nullptr;
}

void GameManager::Start() {
    if (auto* hub = EventManager::Instance()) {
        spawnHandler_ = hub->OnPlayerSpawned.Add([this](Player& p) { OnPlayerSpawned(p); });
        // Records that spawnHandler_ holds a real handle; OnSingletonDestroy removes the handler
        // only then.
        spawnHandlerAttached_ = true;
    }
}

void GameManager::OnSingletonDestroy() {
    if (spawnHandlerAttached_)
        if (EventManager* hub = EventManager::TryGetInstance())
            hub->OnPlayerSpawned.Remove(spawnHandler_);
    mainCameraFollow_ = nullptr;
    mainCameraOwner_.Reset();
}

void GameManager::BootIfNeeded() {
    if (booted_) return;
    // Set before Boot runs, so a call that comes back here during Boot returns at once instead of
    // starting a second one.
    booted_ = true;
    Boot();
}

void GameManager::InitOnce() {
    if (initialized_) return;
    if (auto* data = DataManager::Instance()) {
        // The databases are content files, read once here before the lookups are built.
        data->LoadCoreDatabases(engine::Application::contentRoot(), PrefabLibrary::Current());
        data->DataCachingStart();
    }
    if (auto* pools = ObjectPoolManager::Instance()) pools->Initialize();
    if (auto* items = Neighbour<IItemManager>())
        items->FireAllChangedEvents();
    else
        Skipped("ItemManager::FireAllChangedEvents", "item manager");
    if (auto* karma = Neighbour<IKarmaManager>())
        karma->Initialize(true, true);
    else
        Skipped("KarmaManager::Initialize", "karma manager");
    initialized_ = true;
}

void GameManager::Boot() {
    SaveLoadDataManager* save = SaveLoadDataManager::Instance();
    // Keeps automatic commits from storing the temporary lobby over the saved run. When the prompt
    // opens, Boot returns with this still on, and OnNewRunChosen or ContinueMidpoint lifts it;
    // without a runnable save Boot lifts it itself at the end.
    if (save) save->SetAutoCommitSuppressed(true);
    InitOnce();
    runPlayTimeAccum_ = 0;
    playtimeSaveTick_ = 0;

    // Decide on the saved run before the fresh lobby replaces the run position with a new
    // chapter's stage 0, floor 0; the continue branch puts the copy back.
    std::optional<SaveLoadDataManager::ProgressSnapshot> savedProgress;
    bool runnable = false;
    if (save) {
        savedProgress = save->TakeProgressSnapshot();
        runnable = save->HasRunnableProgress(*savedProgress);
    }

    ResetRunStateForFreshStart();
    // With the continue prompt coming, one-run grants wait for the answer: either branch
    // consumes them once.
    if (!runnable) ConsumePendingGrants();
    BuildFreshLobby();
    isFreshRun_ = true;

    if (runnable) {
        auto* popups = Neighbour<IPopupCanvasManager>();
        // A local copy for the prompt's callback to capture by value, since the answer can come
        // after Boot has returned and its locals are gone.
        auto progress = *savedProgress;
        bool opened = popups && popups->OpenContinuePrompt(
                                    [this, progress] {
                                        if (auto* s = SaveLoadDataManager::TryGetInstance())
                                            s->RestoreProgress(progress);
                                        ContinueFromSave();
                                    },
                                    [this] { OnNewRunChosen(); });
        if (opened) return;
        // Without a prompt nobody could answer, and saving would stay suppressed for the
        // whole session: the saved run is continued instead.
        Log::Error("[GameManager] the continue prompt could not open; continuing the saved run");
        if (save) save->RestoreProgress(progress);
        ContinueFromSave();
        return;
    }

    if (save) save->SetAutoCommitSuppressed(false);
    if (auto* sound = Neighbour<ISoundManager>()) {
        sound->PlayDefaultBGM();
        Log::Info("[GameManager] 새 게임 시작 - 기본 BGM 재생");
    }
}

// Builds the lobby a second time although Boot has just made one: this one starts from cleared
// progress and with the grants that Boot held back.
void GameManager::OnNewRunChosen() {
    SaveLoadDataManager* save = SaveLoadDataManager::Instance();
    if (save) save->ResetRunProgress(true);
    ResetRunStateForFreshStart();
    // Comes after the reset, which sets the runtime defaults, and before the lobby spawns the
    // player, so the grants belong to the new run.
    ConsumePendingGrants();
    BuildFreshLobby();
    isFreshRun_ = true;
    if (save) {
        save->SetAutoCommitSuppressed(false);
        // The cleared progress was saved while suppressed, which wrote nothing.
        save->SaveCheckpoint(SaveMode::MetaOnly, true);
    }
}

// The rebuild is handed to the transition as a callback and may run after this returns, so callers
// cannot count on the saved run being in place yet. Without a transition manager it runs at once.
void GameManager::ContinueFromSave() {
    if (auto* transitions = Neighbour<ITransitionCanvasManager>()) {
        transitions->TransitionOnly([this] { ContinueMidpoint(); }, 0.5f, TransitionType::Scroll,
                                    false);
    } else {
        ContinueMidpoint();
    }
}

// Swaps the lobby for the saved run. The old room, stage and players go first, then the save is
// loaded into the runtime, and only then are the chapter and its room built from it.
void GameManager::ContinueMidpoint() {
    DeactivateCurrentRoom();
    if (auto* stage = Neighbour<IStageGenerator>()) stage->Clear();
    if (auto* placement = Neighbour<IPlayerPlacement>()) placement->DespawnAllPlayers();
    SaveLoadDataManager* save = SaveLoadDataManager::Instance();
    if (save) {
        save->LoadSaveIntoRuntime();
        // Before the saved room is built: its enemies read the grade once, when they start.
        if (auto* karma = Neighbour<IKarmaManager>()) karma->NormalizeKarma(false, true);
        playtimeSaveTick_ = 0;
        // Play time goes on from the saved total: a run stored at 125 seconds continues from 125.
        // Starting from zero would make the next flush overwrite that total with a small number.
        runPlayTimeAccum_ = static_cast<float>(save->EnsureRuntime().playSeconds);
    }
    if (auto* items = Neighbour<IItemManager>()) items->FireAllChangedEvents();
    if (save) {
        save->SetAutoCommitSuppressed(false);
        // Boot left these unconsumed when it found a runnable save. They are taken after the load,
        // so they go to the continued run and not to the lobby just torn down.
        if (save->Meta() && !save->Meta()->pendingGrants.empty()) ConsumePendingGrants();
    }
    isFreshRun_ = false;
    if (auto* chapter = Neighbour<ILinearChapterManager>())
        chapter->BuildFromSave();
    else
        Skipped("LinearChapterManager::BuildFromSave", "chapter manager");
    if (auto* placement = Neighbour<IPlayerPlacement>())
        placement->StartSavedRoom();
    else
        Skipped("StartSavedRoom", "player placement");
}

void GameManager::ConsumePendingGrants() {
    if (auto* karma = Neighbour<IKarmaManager>())
        karma->ConsumePendingGrantsAtRunStart();
    else
        Skipped("KarmaManager::ConsumePendingGrantsAtRunStart", "karma manager");
}

// Each holder counts once however often it asks. With A and B holding, A's release leaves
// onPopupOpen true until B lets go too. The pointer serves only as an identity and is never
// dereferenced, so a holder must pass the same address to take and to release.
void GameManager::SetPopupPause(const void* holder, bool on) {
    auto found = std::find(popupPauseHolders_.begin(), popupPauseHolders_.end(), holder);
    if (on && found == popupPauseHolders_.end()) popupPauseHolders_.push_back(holder);
    if (!on && found != popupPauseHolders_.end()) popupPauseHolders_.erase(found);
    onPopupOpen = !popupPauseHolders_.empty();
}

bool GameManager::HoldsPopupPause(const void* holder) const {
    return std::find(popupPauseHolders_.begin(), popupPauseHolders_.end(), holder) !=
           popupPauseHolders_.end();
}

// The room controller comes from the stage generator, so both callers run this before clearing the
// stage, and currentRoom_ is not left pointing into a stage that is gone.
void GameManager::DeactivateCurrentRoom() {
    if (currentRoom_) currentRoom_->DeactivateRoom();
    currentRoom_ = nullptr;
}

void GameManager::ResetRunStateForFreshStart() {
    // Stays raised until the old run is torn down and the defaults are set, so code called in
    // between that tests it sees a transition.
    onTransition = true;
    onTeleport = false;
    onGameStop = false;
    // What a popup still open holds stays held: only its own close lifts it.
    onPopupOpen = !popupPauseHolders_.empty();
    SyncPlayerTypeFromSave();
    DeactivateCurrentRoom();
    if (auto* stage = Neighbour<IStageGenerator>()) stage->Clear();
    if (auto* placement = Neighbour<IPlayerPlacement>()) placement->DespawnAllPlayers();
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        save->InitRuntimeDefaults(0, 3, 100, true, true, true, true, 0, 0);
    if (auto* items = Neighbour<IItemManager>()) items->FireAllChangedEvents();
    onTransition = false;
}

void GameManager::SyncPlayerTypeFromSave() {
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        currentPlayerType = save->GetSavedPlayerType();
}

ChapterType GameManager::ResolveBootChapter() const {
    ChapterType over = CheatSettings::BootChapterOverride();
    return over != ChapterType::None ? over : ChapterType::Prison;
}

void GameManager::BuildFreshLobby() {
    // A chapter already set wins, so the cheat override counts only while currentChapterType is
    // None. With None and no override, the lobby belongs to Prison.
    ChapterType chapter =
        currentChapterType != ChapterType::None ? currentChapterType : ResolveBootChapter();
    if (auto* chapters = Neighbour<ILinearChapterManager>())
        chapters->BeginChapter(chapter);
    else
        Skipped("LinearChapterManager::BeginChapter", "chapter manager");
    if (auto* placement = Neighbour<IPlayerPlacement>())
        placement->SpawnPlayerAtBootLobby();
    else
        Skipped("SpawnPlayerAtBootLobby", "player placement");
    // Follows the spawn, so OnRoomEnter handlers run after the placement service has put the
    // player in the lobby.
    StartEphemeralLobbyRoom();

    if (auto* analytics = Neighbour<IAnalyticsEventManager>()) {
        // Stamped before the read, so this lobby's entry is what the duration measures to.
        analytics->RecordLobbyEnterTime();
        bool tutorialDone = false;
        if (auto* save = SaveLoadDataManager::TryGetInstance(); save && save->Meta())
            tutorialDone = save->Meta()->tutorialDone;
        analytics->LogLobbyEnter(tutorialDone, analytics->GetTimeTitleToLobbySeconds(),
                                 analytics->GetFirebaseInitMilliseconds(),
                                 analytics->GetCloudsaveSyncMilliseconds());
    }
    // Started for each lobby built, so a restart checks for notices again. The routine waits on
    // its own and does not hold up the lobby.
    StartRoutine(CheckNoticesAfterDelay());
}

void GameManager::StartEphemeralLobbyRoom() {
    const Room* room = nullptr;
    currentRoom_ = nullptr;
    if (auto* stage = Neighbour<IStageGenerator>()) {
        room = stage->GetRoom(0);
        if (room) currentRoom_ = stage->GetRoomController(0);
        if (currentRoom_) currentRoom_->ActivateRoom();
    }
    // Raised even when there is no stage generator or no room 0; handlers then get null. They run
    // before this call returns, with the room already activated.
    if (auto* hub = EventManager::Instance()) hub->OnRoomEnter.Invoke(room);
}

engine::Routine GameManager::CheckNoticesAfterDelay() {
    Log::Info("[GameManager] CheckNoticesAfterDelay() started.");
    co_await engine::WaitForSeconds(0.5f);
    INoticeSystemManager* notices = nullptr;
    // Each attempt looks in the scene first and then asks Neighbour. The loop is left either with
    // a manager in `notices` or through co_return, so the call after it never sees null.
    for (int attempts = 0;;) {
        if (auto* found = engine::FindFirstObjectByType<INoticeSystemManager>()) {
            auto* component = dynamic_cast<engine::Component*>(found);
            Log::Info("[GameManager] Found NoticeSystemManager via FindObjectOfType: ",
                      component ? component->gameObject().name() : std::string("?"));
            notices = found;
            break;
        }
        if (auto* provided = Neighbour<INoticeSystemManager>()) {
            Log::Info("[GameManager] Found NoticeSystemManager via TryGetInstance");
            notices = provided;
            break;
        }
        ++attempts;
        // Reports at attempts 5, 10, 15 and 20 rather than at each one.
        if (attempts % 5 == 0)
            Log::Info("[GameManager] Still searching for NoticeSystemManager... (attempt ",
                      attempts, "/", kNoticeSearchAttempts, ")");
        co_await engine::WaitForSeconds(0.1f);
        if (attempts < kNoticeSearchAttempts) continue;

        Log::Warning(
            "[GameManager] NoticeSystemManager not found after waiting! Make sure "
            "NoticeSystemManager component exists in the scene on NoticePopups GameObject.");
        // Inactive objects are included only for the log, which tells a manager that is switched
        // off from one that is absent. Those found here are listed, not used.
        auto all = engine::FindObjectsByType<INoticeSystemManager>(engine::FindInactive::Include);
        if (all.empty()) {
            Log::Error(
                "[GameManager] NoticeSystemManager component not found anywhere in the scene!");
        } else {
            Log::Info("[GameManager] Found ", all.size(),
                      " NoticeSystemManager(s) via FindObjectsOfType (including inactive).");
            for (auto* n : all)
                if (auto* c = dynamic_cast<engine::Component*>(n))
                    Log::Info("  - ", c->gameObject().name(),
                              " (active: ", c->gameObject().activeInHierarchy() ? "True" : "False",
                              ")");
        }
        co_return;
    }
    notices->CheckAndShowNotices();
}

void GameManager::RestartRun() {
    // Done while the player still exists: the reset further down despawns all players, and after
    // that there would be none to clear artifacts from.
    if (Player* player = GetCharacterByIndex(0))
        if (auto* bless = Neighbour<IBlessManager>()) bless->ClearAllArtifacts(*player);
    if (auto* save = SaveLoadDataManager::TryGetInstance()) save->ResetRunProgress(true);
    if (auto* bless = Neighbour<IBlessManager>()) bless->CleanUpRunData();
    if (auto* bingo = Neighbour<IBingoManager>()) bingo->CleanUp();
    // A reincarnation starts unpaused: every share of the popup pause is let go, so the
    // popup that asked for it (the karma shop) cannot leave the new run stuck behind it.
    popupPauseHolders_.clear();
    // Has to follow the clearing of the holders, because it works out onPopupOpen from that list.
    // The other way round, the flag would stay true until the next SetPopupPause call.
    ResetRunStateForFreshStart();
    // Grants bought in the karma shop are for the run that starts here, as at boot.
    ConsumePendingGrants();
    BuildFreshLobby();
    isFreshRun_ = true;
    runPlayTimeAccum_ = 0;
    playtimeSaveTick_ = 0;
    if (auto* sound = Neighbour<ISoundManager>()) {
        sound->PlayDefaultBGM();
        Log::Info("[GameManager] 런 재시작 - 기본 BGM 복원");
    }
}

void GameManager::OnPlayerSpawned(Player& player) {
    auto* bless = Neighbour<IBlessManager>();
    auto* bingo = Neighbour<IBingoManager>();
    // Both managers are initialised for the player before either loads its state, so neither load
    // runs while the other manager is still set up for an earlier player.
    if (bless) bless->Initialize(player);
    if (bingo) bingo->Initialize(player);
    if (bless) bless->LoadFromRuntime(player);
    if (bingo) bingo->LoadFromRuntime(player);
    if (ICameraController* camera = MainCameraFollow()) camera->FallowStart();
}

void GameManager::OnClick_FactoryReset() {
    GameCloudSaveAdapter* cloud = GameCloudSaveAdapter::Instance();
    if (!cloud) {
        Log::Error("[GameManager] factory reset failed: no cloud save adapter");
        return;
    }
    // The callback captures nothing and uses only static application calls, so it does not depend
    // on this manager still existing when the result arrives.
    cloud->FactoryResetOverwriteAsync(true).OnComplete(
        [](const engine::BackendResult<void>& result) {
            if (!result) {
                Log::Error("[GameManager] factory reset failed: ", result.error().message);
                return;
            }
            // The stored ETag is dropped only after the overwrite has succeeded; a failed reset
            // returns above and keeps it.
            if (engine::Application::isConfigured()) {
                engine::Application::preferences().DeleteKey(GameCloudSaveAdapter::ETAG_PREFERENCE);
                engine::Application::SavePreferences();
            }
            Log::Info("Factory reset done.");
        });
}

// ---- play time -------------------------------------------------------------------------

void GameManager::Update() {
    if (auto* input = engine::Runtime::Current().TryService<engine::InputSystem>();
        input && input->WasKeyPressedThisFrame(engine::Key::P))
        Log::Info("[GameManager] TEST_BUILD: PostPopup disabled.");
    // While play is paused neither counter moves, so that time is left out of the run and the next
    // periodic save comes later.
    if (InGamePlayPauseCheck()) return;
    // Unscaled time, so slow motion or a time scale of zero does not change how play time is
    // counted.
    float dt = engine::Time::unscaledDeltaTime();
    runPlayTimeAccum_ += dt;
    playtimeSaveTick_ += dt;
    if (playtimeSaveTick_ >= PLAYTIME_SAVE_INTERVAL) {
        // Restarting from zero drops the overshoot, which only shifts the next save slightly; the
        // play time itself is in the other counter and loses nothing.
        playtimeSaveTick_ = 0;
        FlushRunPlaytimeToRuntimeAndMaybeSave(false);
    }
}

// Sets the stored seconds from the accumulator instead of adding to them, so a repeated call finds
// an equal value and returns without saving.
void GameManager::FlushRunPlaytimeToRuntimeAndMaybeSave(bool immediate) {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!save) return;
    SaveLoadDataManager::RunRuntime& run = save->EnsureRuntime();
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    int seconds = std::max(0, static_cast<int>(std::nearbyint(double(runPlayTimeAccum_))));
    // For example, 62.5 rounds to 62 and 63.5 to 64. If the run already holds 62, neither the
    // value nor a checkpoint is written.
    if (seconds == run.playSeconds) return;
    run.playSeconds = seconds;
    save->SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, immediate);
}

void GameManager::FlushOnPauseOrQuit() {
    FlushRunPlaytimeToRuntimeAndMaybeSave(true);
    // The flush saves only when the whole-second count has changed. This checkpoint is requested
    // regardless, so other run state is not left out when play time stood still.
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, true);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) FlushOnPauseOrQuit();
}

void GameManager::OnSingletonQuit() {
    FlushOnPauseOrQuit();
}
