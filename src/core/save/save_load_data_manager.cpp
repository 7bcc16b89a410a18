/*
 * Keeps the player's save as one document in memory, currentGameData_, beside a mirror of the
 * running game, runtime_, and moves data between these two and a JSON file. Loading goes from file
 * through parse and repair into the document, and LoadSaveIntoRuntime then fills the mirror.
 * Saving runs the other way: CommitRuntimeIntoSave copies the mirror into the document and
 * SaveGame writes it. Checkpoints are ignored until one of the opening methods has validated a
 * document and set initialized_. A file that is unreadable or from a newer version must be kept
 * aside before SaveGame will overwrite it.
 */
#include "core/save/save_load_data_manager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/flow/game_manager.h"
#include "core/haptics/haptic_manager.h"
#include "core/save/held_blessings.h"
#include "core/save/player_identity.h"
#include "core/save/save_json.h"
#include "core/save/save_repair.h"
#include "core/save/unreadable_save.h"
#include "core/save/untrusted_save_repair.h"
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/util/atomic_file.h"
#include "engine/util/log.h"
#include "engine/util/read_file.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

// Only a label for log lines; the path that is read and written is built from kSaveFileName.
constexpr std::string_view kLocalSource = "gameSave.json";
constexpr std::string_view kCloudSource = "game_save_v1_full";

// Empty text counts as blank, because all_of is true for an empty range. The cast matters: isspace
// is undefined for a negative char, which bytes above 127 can be.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// Returns a view into the caller's text, so it is valid only as long as that text is. Text made
// only of whitespace gives an empty view.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Looks at the entry itself and does not follow a link, so a symlink whose target is gone still
// counts as present. LoadGame then treats it as a file to set aside rather than as no save at all.
bool PathExists(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(fs::symlink_status(path, ec));
}

// The reader's own warnings, and a line for every null it settled. The notice lists have
// rules of their own (LoadGame), so they are left to the caller.
void LogReadReport(std::string_view source, const SaveReadReport& report) {
    BoundedSaveLog log("[SaveLoad] " + std::string(source) + ": ");
    for (const std::string& warning : report.warnings)
        log.Add(engine::LogLevel::Warning, warning);
    for (const std::string& path : report.nullFields) {
        if (path == "meta.dontShowNoticeIds" || path == "meta.viewedNoticeIds") continue;
        // A path that ends in ']' names one element of a list rather than a field, hence the
        // different wording.
        if (!path.empty() && path.back() == ']') {
            log.Add(engine::LogLevel::Warning, path + ": null entry dropped");
        } else {
            log.Add(engine::LogLevel::Warning, path + ": null read as empty");
        }
    }
}

// The cloud copy must not bring back notices the player dismissed on this device.
std::vector<std::string> MergeDontShowNoticeIds(const std::vector<std::string>& local,
                                                const std::vector<std::string>& cloud) {
    // With one side empty the other is returned as it stands, so blank or repeated ids are
    // filtered out only when both sides have entries.
    if (local.empty()) return cloud;
    if (cloud.empty()) return local;
    std::vector<std::string> merged;
    // Keeps the first occurrence and the order: local {a, b} with cloud {b, c} gives {a, b, c}.
    auto add = [&merged](const std::string& id) {
        if (id.empty() || std::find(merged.begin(), merged.end(), id) != merged.end()) return;
        merged.push_back(id);
    };
    for (const std::string& id : local)
        add(id);
    for (const std::string& id : cloud)
        add(id);
    return merged;
}

template <class T>
void FitToBoard(std::vector<T>& slots, T empty) {
    // A longer list is cut at the end and a shorter one is padded with the given empty value;
    // slots that already exist keep their contents.
    slots.resize(kBoardSlotCount, empty);
}

}  // namespace

// ---- creation and the app's life -----------------------------------------------------

void SaveLoadDataManager::OnSingletonAwake() {
    // Without a data folder savePath_ stays empty. PathExists is then false, so LoadGame installs
    // defaults, and SaveGame returns false before it touches the disk.
    if (engine::Application::isConfigured()) {
        savePath_ = engine::Application::dataFolder().Root() / kSaveFileName;
    } else {
        Log::Error(
            "[SaveLoad] No data folder is configured: the save can be neither read nor "
            "written.");
    }
    currentGameData_ = ::CreateDefaultGameData();
    runtime_ = RunRuntime{};
    // Both flags hold checkpoints back, so the placeholder default made here cannot replace a real
    // save before that save has been loaded.
    suppressAutoCommit_ = true;
    initialized_ = false;

    // Asked before every vibration, so a changed setting counts at once.
    HapticManager::SetVibrationSettingProvider([] {
        // The instance is looked up on each call instead of being captured, so the callback never
        // holds a pointer to a destroyed manager. With no instance, vibration is allowed.
        SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
        return save == nullptr || save->Meta()->isVibrationOn;
    });
    vibrationSettingProvided_ = true;
}

void SaveLoadDataManager::OnSingletonQuit() {
    // The routine dies with the app; what it owed is written now rather than lost.
    if (savePending_) {
        // SaveCheckpoint already did any commit when it set this flag, so only the write is left.
        // Clearing it first also stops DeferredSave from writing the same request again.
        savePending_ = false;
        SaveGame();
    }
}

void SaveLoadDataManager::OnSingletonDestroy() {
    // The provider is removed only if this instance installed it, which the flag records.
    if (vibrationSettingProvided_) HapticManager::SetVibrationSettingProvider(nullptr);
    vibrationSettingProvided_ = false;
}

// ---- opening saving ------------------------------------------------------------------

void SaveLoadDataManager::InitializeFromLocal() {
    // LoadGame validates a document it has read, but its fallbacks install the default
    // unvalidated. The call below covers those, and must come before checkpoints are allowed.
    LoadGame();
    ValidateAfterLoad(currentGameData_);
    suppressAutoCommit_ = false;
    initialized_ = true;
    Log::Info("[SaveLoad] Initialized from local (or default if none).");
}

// Opens saving on whatever document is already in memory, for example one installed by
// OverwriteFromCloudJson. It reads no file and writes none.
void SaveLoadDataManager::MarkInitialized() {
    ValidateAfterLoad(currentGameData_);
    suppressAutoCommit_ = false;
    initialized_ = true;
    Log::Info("[SaveLoad] MarkInitialized: saving now enabled.");
}

// Replaces the document without reading the file. The write is a direct SaveGame, so unlike a
// checkpoint it does not depend on the two flags. The mirror is left as it was.
void SaveLoadDataManager::InitializeDefaultOnly(bool saveToDisk) {
    InstallDefaultDocument();
    ValidateAfterLoad(currentGameData_);
    suppressAutoCommit_ = false;
    initialized_ = true;
    if (saveToDisk) SaveGame();
    Log::Info("[SaveLoad] Initialized with default data.");
}

// Checkpoints asked for while this is on are dropped, not queued, and turning it off writes
// nothing by itself. A deferred save that is already waiting still goes through, since
// DeferredSave and SaveGame do not look at the flag.
void SaveLoadDataManager::SetAutoCommitSuppressed(bool on) {
    suppressAutoCommit_ = on;
    Log::Info("[SaveLoad] AutoCommit Suppressed = ", on ? "True" : "False");
}

// ---- checkpoints and writes ----------------------------------------------------------

void SaveLoadDataManager::SaveCheckpoint(SaveMode mode, bool immediate) {
    if (!initialized_ || suppressAutoCommit_) {
        Log::Info("[SaveLoad] Save suppressed (not initialized or suppressed).");
        return;
    }
    // MetaOnly never copies the mirror, RuntimeAlways always does, and AutoRuntimeIfInRun does so
    // only during a run, so that a stale mirror does not overwrite the document from a menu.
    bool commit = mode == SaveMode::RuntimeAlways ||
                  (mode == SaveMode::AutoRuntimeIfInRun && currentGameData_.meta.runInProgress);
    if (commit) CommitRuntimeIntoSave();

    if (immediate) {
        SaveGame();
        return;
    }
    // The commit above has already happened; only the write waits. Three checkpoints within one
    // window start one routine and end in one write, which holds the document as it is when the
    // wait ends.
    savePending_ = true;
    if (!saveCo_.IsRunning()) saveCo_ = StartRoutine(DeferredSave());
}

engine::Routine SaveLoadDataManager::DeferredSave() {
    co_await engine::WaitForEndOfFrame();
    // A window of zero or less still waits for the end of the frame, so requests made in the same
    // frame share one write.
    if (saveCoalesceWindow > 0) co_await engine::WaitForSeconds(saveCoalesceWindow);
    // Cleared before the write, so that a checkpoint asked for by an OnLocalSaved handler
    // starts a wait of its own instead of being swallowed by this one.
    bool owed = savePending_;
    savePending_ = false;
    saveCo_ = engine::RoutineHandle();
    // Nothing is owed if OnSingletonQuit has already written the pending save during the wait.
    if (owed) SaveGame();
}

// Writes the document only; the mirror must have been committed before. Returns true once the file
// is in place, whatever the listeners do afterwards, and false with the old file untouched when a
// step before that fails.
bool SaveLoadDataManager::SaveGame() {
    if (savePath_.empty()) {
        Log::Error("[SaveLoad] Save failed: no data folder is configured");
        return false;
    }
    // Tries again to set aside the file that a load could not read. While that keeps failing,
    // every save is refused, because the write would destroy the only copy.
    if (unreadableFileInPlace_ && !KeepUnreadableFileAside()) {
        Log::Error("[SaveLoad] Save failed: the unreadable save at ", savePath_.string(),
                   " could not be kept aside, so it is not overwritten");
        return false;
    }

    if (newerCopyOwed_ && !KeepNewerCopy()) {
        Log::Error("[SaveLoad] Save failed: the newer version's save at ", savePath_.string(),
                   " could not be copied aside, so it is not overwritten");
        return false;
    }

    // The write goes through a temporary file renamed over the target, so the target is
    // either the old file or the new one. There is deliberately no fallback that copies
    // over the target when the rename fails: that copy could be torn.
    engine::Result<void> written = engine::Error("the document could not be serialized");
    // The result starts out as an error, so success is reported only if WriteFileAtomic has
    // actually returned it.
    try {
        std::string text = WriteGameSaveDataIndented(currentGameData_);
        // A file the next launch would refuse to read is never written: the old one stays.
        if (auto fits = CheckSaveTextLimits(text); !fits)
            written =
                engine::Error("the written document would not load again: " + fits.error().message);
        else
            written = engine::WriteFileAtomic(savePath_, text);
    } catch (const std::exception& e) {
        written = engine::Error(e.what());
    }
    if (!written) {
        // WriteFileAtomic removes its own temporary file, and each write has a name of its
        // own, so there is nothing else here to clean up.
        Log::Error("[SaveLoad] Save failed: ", written.error().message);
        return false;
    }
    Log::Info("[SaveLoad] Saved to ", savePath_.string());

    // A listener's fault (the cloud upload, say) is its own: the file is saved.
    try {
        OnLocalSaved.Invoke(currentGameData_);
    } catch (const std::exception& e) {
        Log::Error("[SaveLoad] OnLocalSaved handler failed: ", e.what());
    } catch (...) {
        Log::Error("[SaveLoad] OnLocalSaved handler failed: unknown exception");
    }
    return true;
}

// Writes the newer program's text under its own name. The text and the flag are kept on failure,
// so each later SaveGame can try again; with nothing owed it succeeds at once.
bool SaveLoadDataManager::KeepNewerCopy() {
    if (!newerCopyOwed_) return true;
    engine::Result<void> kept = engine::WriteFileAtomic(newerCopyPath_, newerCopyText_);
    if (!kept) {
        Log::Error("[SaveLoad] Could not keep the newer save as ", newerCopyPath_.string(), ": ",
                   kept.error().message);
        return false;
    }
    newerCopyOwed_ = false;
    newerCopyText_ = std::string();
    return true;
}

// True means the save path may be written to: either nothing is there any more or the file now has
// another name.
bool SaveLoadDataManager::KeepUnreadableFileAside() {
    if (!PathExists(savePath_)) {
        unreadableFileInPlace_ = false;
        return true;
    }
    engine::Result<fs::path> aside =
        SetUnreadableSaveAside(savePath_, std::chrono::system_clock::now());
    if (!aside) {
        // This makes SaveGame come back here before its next write.
        unreadableFileInPlace_ = true;
        Log::Error("[SaveLoad] Could not keep the unreadable save aside: ", aside.error().message);
        return false;
    }
    unreadableFileInPlace_ = false;
    Log::Warning("[SaveLoad] Unreadable save kept as ", aside.value().string());
    return true;
}

void SaveLoadDataManager::InstallDefaultDocument() {
    currentGameData_ = ::CreateDefaultGameData();
}

// Every path through here leaves a usable document, either the file's or the default. The mirror
// is not touched; LoadSaveIntoRuntime has to follow for a continued run.
void SaveLoadDataManager::LoadGame() {
    unreadableFileInPlace_ = false;
    if (!PathExists(savePath_)) {
        Log::Info("[SaveLoad] No save file. Using default data.");
        InstallDefaultDocument();
        return;
    }

    // Shared exit for a file that exists but cannot be used. The file is set aside before the
    // default is installed, and if that fails the flag left behind blocks later writes.
    auto failed = [this](const std::string& reason) {
        // A parse error quotes what it last read, which can be anything the file holds.
        Log::Error("[SaveLoad] Load failed: ", BoundedSaveLog::Excerpt(reason),
                   ". Using default data.");
        KeepUnreadableFileAside();
        InstallDefaultDocument();
    };

    // Only a regular file is read (a folder or a pipe in its place is set aside), and a huge
    // one is refused before it is read into memory.
    const SaveReadLimits limits;
    std::error_code ec;
    if (!fs::is_regular_file(fs::status(savePath_, ec))) {
        failed(savePath_.string() + " is not a regular file");
        return;
    }
    uintmax_t size = fs::file_size(savePath_, ec);
    // If the size cannot be determined the check is passed over, and ReadFile reports the trouble
    // if there is any.
    if (!ec && size > limits.maxBytes) {
        failed("save file is " + std::to_string(size) + " bytes, over the limit of " +
               std::to_string(limits.maxBytes));
        return;
    }
    engine::Result<std::string> text = engine::ReadFile(savePath_);
    if (!text) {
        failed(text.error().message);
        return;
    }
    // An empty file holds nothing to recover, so it is simply replaced.
    if (IsBlank(text.value())) {
        Log::Warning("[SaveLoad] Save file empty. Recreating default data.");
        InstallDefaultDocument();
        return;
    }

    // Read over a copy that shares no entry with the mirror, and only then installed: a
    // failure leaves the document as it was until the default replaces it.
    GameSaveData loaded = CloneGameSaveData(currentGameData_);
    engine::Result<SaveReadReport> report = ApplySaveJson(text.value(), loaded, limits);
    if (!report) {
        failed(report.error().message);
        return;
    }
    LogReadReport(kLocalSource, report.value());
    if (const int thisVersion = GameSaveData{}.version; loaded.version > thisVersion) {
        // This program writes back only the fields it knows, so the newer program's file
        // is copied aside first, as it was read.
        fs::path copy = savePath_;
        // Version 7 read by a program at version 5 is copied to the save path with ".v7" added.
        copy += ".v" + std::to_string(loaded.version);
        Log::Warning("[SaveLoad] The save is version ", loaded.version,
                     ", newer than this program's ", thisVersion,
                     ": fields this program does not know are not written back; the file is kept "
                     "as ",
                     copy.string());
        newerCopyPath_ = std::move(copy);
        newerCopyText_ = std::move(text.value());
        newerCopyOwed_ = true;
        // A failure here does not stop the load: the copy stays owed and SaveGame tries it again
        // before overwriting the file.
        KeepNewerCopy();
        // Must come after the copy's name is built. If the higher number stayed, the next load
        // would take the rewritten file for a newer one and replace the full copy with it.
        loaded.version = thisVersion;
    }
    if (report.value().HadNull("meta.dontShowNoticeIds")) {
        Log::Warning(
            "[SaveLoad] LoadGame: dontShowNoticeIds was null after deserialization, "
            "initializing.");
    }
    ValidateAfterLoad(loaded);
    currentGameData_ = std::move(loaded);
    Log::Info("[SaveLoad] Loaded from ", savePath_.string());
}

// Repairs data in place. Single untrusted values are dealt with first, so ValidateAndRepair works
// on values that have already been through that pass. Repairs of the first pass are logged as
// warnings, those of the second as information.
void SaveLoadDataManager::ValidateAfterLoad(GameSaveData& data) {
    {
        BoundedSaveLog log("[SaveLoad] Repaired ");
        // The loop binds to a member of the returned report, which keeps the whole temporary alive
        // until the loop ends.
        for (const std::string& line : RepairUntrustedValues(data).repairs)
            log.Add(engine::LogLevel::Warning, line);
    }
    RepairReport report = ValidateAndRepair(data);
    {
        BoundedSaveLog log("");
        for (const std::string& warning : report.warnings)
            log.Add(engine::LogLevel::Warning, warning);
    }
    // These are the routine ones (a seed drawn for a new chapter, run karma cleared).
    BoundedSaveLog log("[SaveLoad] Repaired ");
    for (const std::string& line : report.repairs)
        log.Add(engine::LogLevel::Info, line);
}

// ---- the run -------------------------------------------------------------------------

void SaveLoadDataManager::BeginRun() {
    MetaSave& meta = currentGameData_.meta;
    meta.runInProgress = true;
    // A negative count starts over, so -3 becomes 1 while 4 becomes 5.
    meta.runCount = meta.runCount < 0 ? 1 : meta.runCount + 1;
    EnsureRuntime().chapterLoop = 0;
    // Needed before the checkpoint below, which would otherwise be dropped. MetaOnly leaves the
    // mirror uncommitted at this point.
    suppressAutoCommit_ = false;
    SaveCheckpoint(SaveMode::MetaOnly, false);
}

void SaveLoadDataManager::ResetRunProgress(bool saveNow) {
    ClearProgressOnly();
    if (saveNow) SaveCheckpoint(SaveMode::MetaOnly, true);
}

// Clears stage progress, karma and chapter loop but keeps inventory, blessings, vitals and play
// time. Nothing is written here.
void SaveLoadDataManager::ClearProgressOnly() {
    ProgressSave& progress = currentGameData_.progress;
    progress.currentStageData.reset();
    progress.currentFloorInStage = 0;
    progress.currentChapter = ChapterType::Prison;
    progress.currentStageIndex = 0;
    progress.rooms.clear();
    MetaSave& meta = currentGameData_.meta;
    meta.runtimeKarmaPoints = 0;
    meta.runtimeKarmaGrade = 0;
    meta.runtimeChapterLoop = 0;
    meta.runInProgress = false;
    // The mirror is cleared along with the document; otherwise the next commit would write the old
    // karma and loop back.
    RunRuntime& run = EnsureRuntime();
    run.karmaPoints = 0;
    run.karmaGrade = 0;
    run.chapterLoop = 0;
}

SaveLoadDataManager::ProgressSnapshot SaveLoadDataManager::TakeProgressSnapshot() const {
    return ProgressSnapshot{currentGameData_.progress, currentGameData_.meta.runInProgress};
}

// Puts back just the progress and the run flag. Karma and chapter loop, which ClearProgressOnly
// also zeroes, are not part of a snapshot.
void SaveLoadDataManager::RestoreProgress(const ProgressSnapshot& snapshot) {
    currentGameData_.progress = snapshot.progress;
    currentGameData_.meta.runInProgress = snapshot.runInProgress;
}

bool SaveLoadDataManager::HasRunnableProgress() const {
    return HasRunnableProgress(TakeProgressSnapshot());
}

// A run can be continued only if it was in progress and its floor is an index into the stage's
// rooms: with 5 rooms, floors 0 to 4 pass and 5 does not.
bool SaveLoadDataManager::HasRunnableProgress(const ProgressSnapshot& snapshot) const {
    if (!snapshot.runInProgress) return false;
    const std::optional<StageData>& stage = snapshot.progress.currentStageData;
    if (!stage || stage->roomSequence.empty()) return false;
    int floor = snapshot.progress.currentFloorInStage;
    return floor >= 0 && floor < static_cast<int>(stage->roomSequence.size());
}

void SaveLoadDataManager::AccumulateAndClearRuntimePlayTime() {
    MetaSave& meta = currentGameData_.meta;
    RunRuntime& run = EnsureRuntime();
    // Added in 64 bits and then clamped, so the sum cannot overflow: 2147483000 plus 1000 is
    // stored as 2147483647.
    int64_t total = int64_t(meta.totalPlaySeconds) + int64_t(run.playSeconds);
    meta.totalPlaySeconds =
        static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max()));
    run.playSeconds = 0;
    // Cleared in the document as well as in the mirror, or LoadSaveIntoRuntime would bring the
    // same seconds back to be counted twice.
    meta.runtimePlaySeconds = 0;
}

// ---- the mirror ----------------------------------------------------------------------

void SaveLoadDataManager::InitRuntimeDefaults(int gold, int keys, int pickaxes, bool clearStacks,
                                              bool resetBless, bool resetBingo, bool resetVitals,
                                              int karmaPoints, int karmaGrade) {
    // Changes the mirror only; the document follows at the next commit. Character type and cursed
    // slots are kept whatever the flags say.
    RunRuntime& run = EnsureRuntime();
    run.inventory.gold = gold;
    run.inventory.keys = keys;
    run.inventory.pickaxes = pickaxes;
    run.karmaPoints = std::max(0, karmaPoints);
    run.karmaGrade = std::max(0, karmaGrade);
    if (clearStacks) {
        run.inventory.items.clear();
        run.inventory.stones.clear();
    }
    if (resetVitals) {
        run.player1.hp = 0;
        run.player1.shield = 0;
        run.player1.energy = 0;
        run.player1.maxHpBonus = 0;
    }
    if (resetBless) run.blessings.clear();
    // Refilled with zeros rather than emptied, so the board keeps its full slot count.
    if (resetBingo) run.bingo.assign(kBoardSlotCount, 0);
    run.playSeconds = 0;
    run.chapterLoop = 0;
}

// The reverse of CommitRuntimeIntoSave. It overwrites the mirror, so run changes not yet committed
// are lost. A field added to one of the two methods usually needs its counterpart in the other.
void SaveLoadDataManager::LoadSaveIntoRuntime() {
    RunRuntime& run = EnsureRuntime();
    const InventorySave& inventory = currentGameData_.inventory;
    const PlayerSave& player = currentGameData_.player1;
    const MetaSave& meta = currentGameData_.meta;

    run.inventory.gold = inventory.gold;
    run.inventory.keys = inventory.keys;
    run.inventory.pickaxes = inventory.pickaxes;
    run.inventory.items = inventory.items;
    run.inventory.stones = inventory.stones;

    run.player1.hp = player.currentHp;
    run.player1.shield = player.currentShield;
    run.player1.energy = player.currentEnergy;
    run.player1.maxHpBonus = std::max(0, player.maxHpBonus);
    run.player1.playerType = ::NormalizePlayerType(player);

    run.blessings = player.ownedBlessings;
    run.bingo = player.bingoBoard;
    run.cursedSlots = player.cursedSlots;
    // The load fits the document's arrays; game code may have changed them since.
    FitToBoard(run.bingo, 0);
    FitToBoard(run.cursedSlots, false);

    run.karmaPoints = std::max(0, meta.runtimeKarmaPoints);
    run.karmaGrade = std::max(0, meta.runtimeKarmaGrade);
    run.playSeconds = std::max(0, meta.runtimePlaySeconds);
    // The commit writes the loop, so a continued run must read it back.
    run.chapterLoop = std::max(0, meta.runtimeChapterLoop);
}

void SaveLoadDataManager::CommitRuntimeIntoSave() {
    RunRuntime& run = EnsureRuntime();
    GameManager* game = GameManager::TryGetInstance();
    // While a GameManager exists its type wins over the mirror's; without one the mirror's last
    // value is used.
    if (game) run.player1.playerType = game->currentPlayerType;

    InventorySave& inventory = currentGameData_.inventory;
    inventory.gold = run.inventory.gold;
    inventory.keys = run.inventory.keys;
    inventory.pickaxes = run.inventory.pickaxes;
    inventory.items = run.inventory.items;
    inventory.stones = run.inventory.stones;

    PlayerSave& player = currentGameData_.player1;
    player.playerType = run.player1.playerType;
    player.currentHp = run.player1.hp;
    player.currentShield = run.player1.shield;
    player.currentEnergy = run.player1.energy;
    player.maxHpBonus = run.player1.maxHpBonus;
    // Derived from the type set above, so the two fields cannot disagree in the file.
    player.playerId = ::BuildLegacyPlayerId(player.playerType);

    // The blessings come from the character while one exists. Without one (between a
    // despawn and the next spawn) the mirror still holds them; writing an empty list then
    // would wipe the player's blessings from the file.
    IHeldBlessings* holder = nullptr;
    if (game && game->GetCharacterByIndex(0)) {
        if (engine::Component* body = game->GetCharacterComponentByIndex(0))
            holder = body->gameObject().GetComponent<IHeldBlessings>();
    }
    if (holder) {
        // The character's list replaces the saved one completely, so a blessing no longer held
        // disappears from the save too.
        player.ownedBlessings.clear();
        for (BlessSaveData& bless : holder->HeldBlessingsForSave())
            player.ownedBlessings.emplace_back(std::move(bless));
    } else {
        player.ownedBlessings = run.blessings;
    }

    player.bingoBoard = run.bingo;
    player.cursedSlots = run.cursedSlots;
    FitBoardArrays(player);

    MetaSave& meta = currentGameData_.meta;
    meta.runtimeKarmaPoints = std::max(0, run.karmaPoints);
    meta.runtimeKarmaGrade = std::max(0, run.karmaGrade);
    meta.runtimePlaySeconds = std::max(0, run.playSeconds);
    meta.runtimeChapterLoop = std::max(0, run.chapterLoop);
}

// The index is ignored: there is one player mirror, whichever player is asked for.
SaveLoadDataManager::PlayerRuntime& SaveLoadDataManager::GetPlayerRuntime(PlayerIndex) {
    return EnsureRuntime().player1;
}

// ---- the character kind --------------------------------------------------------------

PlayerType SaveLoadDataManager::GetSavedPlayerType() const {
    return ::NormalizePlayerType(currentGameData_.player1);
}

void SaveLoadDataManager::ApplySelectedPlayerType(PlayerType newType) {
    // Clamped through int, because an enum variable can hold a number that matches none of its
    // names.
    PlayerType type = ::ClampPlayerType(static_cast<int>(newType));
    currentGameData_.player1.playerType = type;
    currentGameData_.player1.playerId = ::BuildLegacyPlayerId(type);
    // Document and mirror are set together, so a later commit does not bring the previous type
    // back.
    EnsureRuntime().player1.playerType = type;
    // SaveCheckpoint would refuse anyway while suppressed; testing here just avoids its log line.
    if (!suppressAutoCommit_) SaveCheckpoint(SaveMode::MetaOnly, false);
}

PlayerType SaveLoadDataManager::NormalizePlayerType(const PlayerSave* player) {
    return player ? ::NormalizePlayerType(*player) : PlayerType::Warrior;
}

std::string SaveLoadDataManager::BuildLegacyPlayerId(PlayerType type) {
    return ::BuildLegacyPlayerId(type);
}

PlayerType SaveLoadDataManager::ClampPlayerType(int type) {
    return ::ClampPlayerType(type);
}

// ---- the cloud's view ----------------------------------------------------------------

std::string SaveLoadDataManager::ExportJson() const {
    return WriteGameSaveDataCompact(currentGameData_);
}

GameSaveData SaveLoadDataManager::CreateDefaultGameData() {
    return ::CreateDefaultGameData();
}

std::string SaveLoadDataManager::CreateDefaultGameDataJson(bool prettyPrint) {
    GameSaveData data = ::CreateDefaultGameData();
    return prettyPrint ? WriteGameSaveDataIndented(data) : WriteGameSaveDataCompact(data);
}

// Replaces the document with the cloud's copy. An error means the text could not be applied and
// the document is unchanged; blank text changes nothing and still counts as success.
engine::Result<void> SaveLoadDataManager::OverwriteFromCloudJson(std::string_view json,
                                                                 bool saveToDisk) {
    if (IsBlank(json)) {
        Log::Warning("[SaveLoad] OverwriteFromCloudJson: json is null or empty");
        return {};
    }
    // Starts from a fresh object, not from the local document, so local values do not mix into the
    // cloud's save.
    GameSaveData imported;
    // A bare JSON null, with or without whitespace around it, stands for a default save and is not
    // passed to the reader.
    if (Trimmed(json) == "null") {
        imported = ::CreateDefaultGameData();
    } else {
        engine::Result<SaveReadReport> report = ApplySaveJson(json, imported);
        if (!report) return report.error();
        LogReadReport(kCloudSource, report.value());
    }
    // Has to run before the move below, while currentGameData_ still holds this device's list.
    imported.meta.dontShowNoticeIds = MergeDontShowNoticeIds(
        currentGameData_.meta.dontShowNoticeIds, imported.meta.dontShowNoticeIds);

    currentGameData_ = std::move(imported);
    ValidateAfterLoad(currentGameData_);
    // A failed write is only logged by SaveGame; the returned result speaks for the import alone.
    if (saveToDisk) SaveGame();
    return {};
}

// Deletes the save and its leftovers, then installs the default in memory even if a deletion
// failed. The mirror is not reset.
void SaveLoadDataManager::ResetLocalToDefault(bool validate, bool writeToDisk) {
    std::string failure;
    // The save and whatever temporary files of its writes a crash left beside it.
    std::vector<fs::path> files{savePath_};
    std::error_code listed;
    // The names are collected before anything is deleted, so the folder does not change while it
    // is being listed. A listing error just ends the loop, and the save itself is still in the
    // list.
    for (fs::directory_iterator it(savePath_.parent_path(), listed), end; !listed && it != end;
         it.increment(listed)) {
        std::error_code ec;
        if (engine::IsAtomicTempOf(savePath_, it->path()) && it->is_regular_file(ec))
            files.push_back(it->path());
    }
    for (const fs::path& file : files) {
        if (!PathExists(file)) continue;
        std::error_code ec;
        // Deletion stops at the first failure. The save comes first, so if it cannot be removed
        // the temporary files stay as well.
        fs::remove(file, ec);
        if (ec) {
            failure = "cannot delete " + file.string() + ": " + ec.message();
            break;
        }
    }
    if (failure.empty()) {
        // The unreadable file is gone, so the next SaveGame has nothing to set aside.
        unreadableFileInPlace_ = false;
        Log::Info("[SaveLoad] ResetLocalToDefault: deleted local files at ", savePath_.string());
    } else {
        Log::Error("[SaveLoad] ResetLocalToDefault: delete failed: ", failure);
    }
    InstallDefaultDocument();
    if (validate) ValidateAfterLoad(currentGameData_);
    if (writeToDisk) SaveGame();
}

// The three arguments have no effect: the local files are deleted, a validated default is
// installed, and nothing is written.
void SaveLoadDataManager::ClearSaveData(bool, bool, bool) {
    ResetLocalToDefault(true, false);
    Log::Warning(
        "[SaveLoad] ClearSaveData is obsolete. Use ResetLocalToDefault and orchestrate "
        "cloud/scene in caller.");
}
