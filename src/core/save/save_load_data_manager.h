#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/chapter_type.h"
#include "core/data/player_type.h"
#include "core/save/game_save_data.h"
#include "core/save/player_index.h"
#include "core/save/save_mode.h"
#include "core/save/shared_record.h"
#include "core/singleton.h"
#include "engine/core/routine.h"
#include "engine/util/delegate.h"
#include "engine/util/result.h"

// Owner of the save document and of the live run mirror for the life of the app, kept on a
// root object across scene loads. Gameplay code changes the mirror and the document's
// progress and meta records in place, then asks for a checkpoint; SaveCheckpoint is the only
// way anything reaches "gameSave.json" in the data folder.
//
// Nothing is written until saving is opened (InitializeFromLocal, MarkInitialized or
// InitializeDefaultOnly) and nothing while automatic commits are suppressed. Writes replace
// the whole file atomically; a failed write leaves the previous file byte for byte. A file
// that cannot be read is renamed aside ("gameSave.json.corrupt-<UTC>") before anything is
// written over it. Every loaded or imported document is repaired before use.
//
// The mirror and the document share their stack and blessing entries (SharedRecord): a
// change of an existing stack's quantity reaches the file at the next write without a
// commit. Code that keeps a record of the document must fetch it again after the document
// is replaced (load, cloud import, reset). Main thread only.
class SaveLoadDataManager : public Singleton<SaveLoadDataManager> {
  public:
    static constexpr const char* kSaveFileName = "gameSave.json";

    struct InventoryRuntime {
        int gold = 0;
        int keys = 0;
        int pickaxes = 0;
        std::vector<SharedRecord<ItemStackSave>> items;
        std::vector<SharedRecord<ItemStackSave>> stones;
    };
    struct PlayerRuntime {
        int hp = 0;
        int shield = 0;
        int energy = 0;
        PlayerType playerType = PlayerType::Warrior;
        // The run's raises of maximum health; every spawned character takes them.
        int maxHpBonus = 0;
    };
    // The live run, never written as it is: a committing checkpoint copies it into the
    // document.
    struct RunRuntime {
        InventoryRuntime inventory;
        PlayerRuntime player1;
        std::vector<SharedRecord<BlessSaveData>> blessings;
        std::vector<int> bingo = std::vector<int>(kBoardSlotCount, 0);
        std::vector<bool> cursedSlots = std::vector<bool>(kBoardSlotCount, false);
        int karmaPoints = 0;
        int karmaGrade = 0;
        int playSeconds = 0;
        int chapterLoop = 0;
    };

    // The saved run position, copied so that building a fresh lobby (which starts a new
    // chapter) cannot overwrite the run the player may choose to continue.
    struct ProgressSnapshot {
        ProgressSave progress;
        bool runInProgress = false;
    };

    // Delay after the end of the frame before a deferred write, in scaled seconds.
    float saveCoalesceWindow = 0.25f;

    // Raised after every successful write of the local file, with the document written.
    // A handler that throws is logged; the file is saved all the same.
    engine::Delegate<void(const GameSaveData&)> OnLocalSaved;

    // ---- properties
    // The document always exists; it is replaced as a whole by load, import and reset.
    GameSaveData& CurrentGameData() { return currentGameData_; }
    const GameSaveData& CurrentGameData() const { return currentGameData_; }
    RunRuntime& Runtime() { return runtime_; }
    ProgressSave* Progress() { return &currentGameData_.progress; }
    PlayerSave* Player1() { return &currentGameData_.player1; }
    PlayerSave* Player2() {
        return currentGameData_.player2 ? &*currentGameData_.player2 : nullptr;
    }
    InventorySave* Inventory() { return &currentGameData_.inventory; }
    MetaSave* Meta() { return &currentGameData_.meta; }
    const MetaSave* Meta() const { return &currentGameData_.meta; }
    ChapterType CurrentChapter() const { return currentGameData_.progress.currentChapter; }
    int CurrentStageIndex() const { return currentGameData_.progress.currentStageIndex; }
    int CurrentFloorInStage() const { return currentGameData_.progress.currentFloorInStage; }
    bool IsAutoCommitSuppressed() const { return suppressAutoCommit_; }
    bool IsInitialized() const { return initialized_; }
    // The data folder joined with "gameSave.json"; empty when no data folder is configured.
    const std::filesystem::path& savePath() const { return savePath_; }

    // ---- opening saving
    // Loads the file (or the default document), repairs it and opens saving.
    void InitializeFromLocal();
    // Repairs the current document and opens saving (after a cloud pull or a reset).
    void MarkInitialized();
    void InitializeDefaultOnly(bool saveToDisk);
    void SetAutoCommitSuppressed(bool on);

    // ---- checkpoints and writes
    // The one save entry. Deferred checkpoints of a burst share one write at the end of the
    // frame plus saveCoalesceWindow; an immediate one writes at once and leaves a pending
    // deferred write in place.
    void SaveCheckpoint(SaveMode mode, bool immediate);
    // Writes the document now; false (with the failure logged) when the file is unchanged.
    bool SaveGame();
    // Replaces the document with the file's (or the default document), repaired.
    void LoadGame();
    // Every repair of a document from outside, each logged.
    void ValidateAfterLoad(GameSaveData& data);

    // ---- the run
    // Not called by the game flow yet: it belongs where the player first leaves the lobby.
    void BeginRun();
    void ResetRunProgress(bool saveNow);
    void ClearProgressOnly();
    ProgressSnapshot TakeProgressSnapshot() const;
    void RestoreProgress(const ProgressSnapshot& snapshot);
    bool HasRunnableProgress() const;
    bool HasRunnableProgress(const ProgressSnapshot& snapshot) const;
    void AccumulateAndClearRuntimePlayTime();

    // ---- the mirror
    void InitRuntimeDefaults(int gold, int keys, int pickaxes, bool clearStacks, bool resetBless,
                             bool resetBingo, bool resetVitals, int karmaPoints, int karmaGrade);
    void LoadSaveIntoRuntime();
    void CommitRuntimeIntoSave();
    RunRuntime& EnsureRuntime() { return runtime_; }
    // The one player record of the mirror, whatever the index.
    PlayerRuntime& GetPlayerRuntime(PlayerIndex index);

    // ---- the character kind
    PlayerType GetSavedPlayerType() const;
    void ApplySelectedPlayerType(PlayerType newType);
    // Null gives Warrior.
    static PlayerType NormalizePlayerType(const PlayerSave* player);
    static std::string BuildLegacyPlayerId(PlayerType type);
    static PlayerType ClampPlayerType(int type);

    // ---- the cloud's view
    // The compact document.
    std::string ExportJson() const;
    static GameSaveData CreateDefaultGameData();
    static std::string CreateDefaultGameDataJson(bool prettyPrint);
    // Replaces the document with `json` read over a created document, keeping the local
    // don't-show notice ids, repaired; written when saveToDisk. Empty text does nothing
    // (with a warning); text that cannot be read is the error and changes nothing.
    engine::Result<void> OverwriteFromCloudJson(std::string_view json, bool saveToDisk);
    void ResetLocalToDefault(bool validate, bool writeToDisk);
    // Obsolete: ResetLocalToDefault(true, false); the arguments are ignored.
    void ClearSaveData(bool alsoCloud, bool pushDefaultToCloud, bool immediateCloudFlush);

  protected:
    void OnSingletonAwake() override;
    void OnSingletonQuit() override;
    void OnSingletonDestroy() override;

  private:
    engine::Routine DeferredSave();
    bool KeepUnreadableFileAside();
    // Writes the copy of a newer version's save that LoadGame owes; false while it cannot.
    bool KeepNewerCopy();
    void InstallDefaultDocument();

    GameSaveData currentGameData_ = ::CreateDefaultGameData();
    RunRuntime runtime_;
    std::filesystem::path savePath_;
    // A save of a newer version, held until its copy beside the save is written.
    std::filesystem::path newerCopyPath_;
    std::string newerCopyText_;
    bool newerCopyOwed_ = false;
    engine::RoutineHandle saveCo_;
    bool savePending_ = false;
    bool suppressAutoCommit_ = true;
    bool initialized_ = false;
    // The file at savePath_ could not be read and is still there: it must go aside before a
    // write may replace it.
    bool unreadableFileInPlace_ = false;
    bool vibrationSettingProvided_ = false;
};
