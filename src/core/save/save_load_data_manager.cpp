#include "core/save/save_load_data_manager.h"

#include "engine/util/log.h"

void SaveLoadDataManager::InitializeFromLocal() {
    suppressAutoCommit_ = false;
    initialized_ = true;
    engine::Log::Info("[SaveLoad] Initialized from local (or default if none).");
}

void SaveLoadDataManager::SetAutoCommitSuppressed(bool on) {
    suppressAutoCommit_ = on;
    engine::Log::Info("[SaveLoad] AutoCommit Suppressed = ", on ? "True" : "False");
}

void SaveLoadDataManager::SaveCheckpoint(SaveMode mode, bool immediate) {
    if (!initialized_ || suppressAutoCommit_) {
        engine::Log::Info("[SaveLoad] Save suppressed (not initialized or suppressed).");
        return;
    }
    ++checkpointsTaken_;
    if (mode != SaveMode::MetaOnly && meta_.runInProgress) saved_ = runtime_;
    engine::Log::Debug("[SaveLoad] checkpoint taken in memory (mode ", static_cast<int>(mode),
                       immediate ? ", immediate" : ", deferred", "); no save file yet");
}

SaveLoadDataManager::ProgressSnapshot SaveLoadDataManager::TakeProgressSnapshot() const {
    ProgressSnapshot snapshot = progress_;
    snapshot.runInProgress = meta_.runInProgress;
    return snapshot;
}

void SaveLoadDataManager::RestoreProgress(const ProgressSnapshot& snapshot) {
    progress_ = snapshot;
    meta_.runInProgress = snapshot.runInProgress;
}

bool SaveLoadDataManager::HasRunnableProgress() const {
    return HasRunnableProgress(TakeProgressSnapshot());
}

bool SaveLoadDataManager::HasRunnableProgress(const ProgressSnapshot&) const {
    // A saved run needs a saved stage (its room sequence) to continue in; none is kept
    // until the chapter and stage records exist.
    return false;
}

void SaveLoadDataManager::ResetRunProgress(bool saveNow) {
    meta_.runInProgress = false;
    if (saveNow) SaveCheckpoint(SaveMode::MetaOnly, true);
}

void SaveLoadDataManager::InitRuntimeDefaults(int gold, int keys, int pickaxes, bool, bool, bool,
                                              bool, int karmaPoints, int karmaGrade) {
    runtime_ = RunRuntime{};
    runtime_.gold = gold;
    runtime_.keys = keys;
    runtime_.pickaxes = pickaxes;
    runtime_.karmaPoints = karmaPoints;
    runtime_.karmaGrade = karmaGrade;
}

void SaveLoadDataManager::LoadSaveIntoRuntime() {
    runtime_ = saved_;
}
