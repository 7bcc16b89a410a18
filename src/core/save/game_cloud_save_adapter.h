#pragma once

#include <string>
#include <vector>

#include "core/save/cloud_save_records.h"
#include "engine/backend/backend.h"
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/util/json_record.h"

struct GameSaveData;

// Mirrors the save document into the signed-in player's cloud store: one upload per burst
// of local saves, a fixed delay after the first; at once on app pause and quit; a factory
// reset that overwrites cloud and local save with the default document; a boot-time pull.
//
// Uploads run one at a time: a flush asked for while one runs is served by one more upload
// right after it, so an older snapshot can never land after a newer one.
//
// Version tags (server-function writes): a write refused for a stale tag is resolved by
// fetching the stored snapshot. When the cloud copy is newer than the last local save (by
// updatedAtUtc) the cloud copy and its tag are adopted; otherwise the local copy is written
// again with the server's tag. Either way the next write carries the stored tag, so device
// and cloud converge.
class GameCloudSaveAdapter : public engine::Component {
  public:
    using MetaDto = ::MetaDto;
    static constexpr const char* KEY_FULL = "game_save_v1_full";
    static constexpr const char* KEY_META = "game_save_v1_meta";
    static constexpr const char* ETAG_PREFERENCE = "save_etag";

    static GameCloudSaveAdapter* Instance();

    float uploadDebounceSeconds = 8;
    bool flushOnAppPauseOrQuit = true;
    bool useServerFunctionForWrites = false;

    engine::BackendTask<void> FlushNowAsync();
    engine::Task<bool> FlushNowSafe();
    engine::Task<bool> PullAtBootAsync(bool preferCloudEvenIfNoRun);
    engine::BackendTask<void> FactoryResetOverwriteAsync(bool alsoResetLocal);
    static engine::BackendTask<void> EnsureCloudReadyAsync();

    bool IsPullCompleted() const { return pullCompleted_; }
    // A boot-time pull was asked for in this launch; waiting for one that never started
    // would never end.
    bool IsPullStarted() const { return pullStarted_; }
    bool uploadRunning() const { return uploadRunning_; }
    int uploadsStarted() const { return uploadsStarted_; }

    void HandleLocalSaved(const GameSaveData& data);

    TESSERA_FIELDS(uploadDebounceSeconds, flushOnAppPauseOrQuit, useServerFunctionForWrites)

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

  private:
    using Done = engine::TaskCompletion<engine::BackendResult<void>>;

    engine::Routine Co_DebouncedUpload();
    engine::Routine RunUploads();
    engine::Routine UploadOnce(Done done);
    engine::Routine UploadThroughServerFunction(Done done, std::string json, MetaDto summary);
    engine::Routine Pull(engine::TaskCompletion<bool> done, bool preferCloudEvenIfNoRun);
    engine::Routine FactoryReset(Done done, bool alsoResetLocal);
    engine::Routine Safe(engine::TaskCompletion<bool> done);
    void StoreTag(const std::string& tag);

    engine::RoutineHandle debounceCo_;
    bool pendingUpload_ = false;
    bool muteNextUpload_ = false;
    bool pullCompleted_ = false;
    bool pullStarted_ = false;
    bool uploadRunning_ = false;
    bool subscribed_ = false;
    int uploadsStarted_ = 0;
    engine::HandlerId localSavedHandler_{};
    std::string lastLocalSaveUtc_;
    // Flushes waiting for the upload after the running one.
    std::vector<Done> waitingForNextUpload_;
};
