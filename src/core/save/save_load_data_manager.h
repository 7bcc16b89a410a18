#pragma once

#include <string>
#include <vector>

#include "core/chapter_type.h"
#include "core/data/player_type.h"
#include "core/save/save_mode.h"
#include "core/singleton.h"
#include "engine/util/delegate.h"

// Owner of the save document and of the live run mirror. This first version holds what the
// game flow reads and writes in memory, with the suppression and initialization rules the
// flow depends on; the document itself, its file and its validation are filled in by the
// persistence work behind this same interface.
class SaveLoadDataManager : public Singleton<SaveLoadDataManager> {
  public:
    // The live mirror of the run in progress.
    struct RunRuntime {
        int gold = 0;
        int keys = 0;
        int pickaxes = 0;
        int karmaPoints = 0;
        int karmaGrade = 0;
        int playSeconds = 0;
    };
    struct PendingGrant {
        std::string grantId;
        int quantity = 1;
    };
    struct MetaSave {
        bool tutorialDone = false;
        bool runInProgress = false;
        bool isVibrationOn = true;
        std::vector<PendingGrant> pendingGrants;
    };

    // Saving is off until the save is loaded (at sign-in, or at start-up before the game).
    void InitializeFromLocal();
    bool IsInitialized() const { return initialized_; }
    bool IsAutoCommitSuppressed() const { return suppressAutoCommit_; }
    void SetAutoCommitSuppressed(bool on);

    // The one way to persist. Ignored, with a line, until initialized and while suppressed.
    void SaveCheckpoint(SaveMode mode, bool immediate);

    // The saved run position, copied so that building a fresh lobby (which starts a new
    // chapter) cannot overwrite the run the player may choose to continue.
    struct ProgressSnapshot {
        bool runInProgress = false;
        ChapterType currentChapter = ChapterType::Prison;
        int currentStageIndex = 0;
        int currentFloorInStage = 0;
    };
    ProgressSnapshot TakeProgressSnapshot() const;
    void RestoreProgress(const ProgressSnapshot& snapshot);

    bool HasRunnableProgress() const;
    bool HasRunnableProgress(const ProgressSnapshot& snapshot) const;
    void ResetRunProgress(bool saveNow);
    void InitRuntimeDefaults(int gold, int keys, int pickaxes, bool clearStacks, bool resetBless,
                             bool resetBingo, bool resetVitals, int karmaPoints, int karmaGrade);
    void LoadSaveIntoRuntime();
    RunRuntime& EnsureRuntime() { return runtime_; }
    PlayerType GetSavedPlayerType() const { return savedPlayerType_; }
    MetaSave* Meta() { return &meta_; }

    // Raised after every local write.
    engine::Delegate<void()> OnLocalSaved;

    int checkpointsTaken() const { return checkpointsTaken_; }

  private:
    bool suppressAutoCommit_ = true;
    bool initialized_ = false;
    int checkpointsTaken_ = 0;
    RunRuntime runtime_;
    RunRuntime saved_;
    MetaSave meta_;
    ProgressSnapshot progress_;
    PlayerType savedPlayerType_ = PlayerType::Warrior;
};
