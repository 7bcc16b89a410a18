/*
 * Carries the game save between the local save manager and the cloud store, in both directions. A
 * local save starts a debounced upload, and explicit flushes join the same waiting list, so one
 * runner performs the uploads in turn and answers everyone it served. An upload writes either
 * straight to the store or through a server function that checks a stored tag, and a refused tag
 * leads to a choice between the cloud copy and the local one. The boot pull and the factory reset
 * work beside that runner and share its one-shot mute flag, which swallows the next local-save
 * report.
 */
#include "core/save/game_cloud_save_adapter.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "core/save/cloud_backend.h"
#include "core/save/cloud_data_client.h"
#include "core/save/save_json.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/application.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

namespace {

using engine::BackendErrorKind;
using engine::BackendResult;
using engine::Log;

// The adapter that Awake accepted. Empty before the first Awake and again after that adapter is
// destroyed, so callers of Instance() must expect null.
engine::Ref<GameCloudSaveAdapter> instance;

std::string NowUtc() {
    return FormatUtcRoundTrip(std::chrono::system_clock::now());
}

std::string Compact(const MetaDto& meta) {
    return engine::WriteCompact(meta);
}

// Tag of the last cloud version this device knows of. Nullopt when the application is not
// configured or no tag was ever stored; the key is tested first so that "no tag" stays distinct
// from any stored text.
std::optional<std::string> StoredTag() {
    if (!engine::Application::isConfigured()) return std::nullopt;
    auto& prefs = engine::Application::preferences();
    if (!prefs.HasKey(GameCloudSaveAdapter::ETAG_PREFERENCE)) return std::nullopt;
    return prefs.GetString(GameCloudSaveAdapter::ETAG_PREFERENCE);
}

}  // namespace

GameCloudSaveAdapter* GameCloudSaveAdapter::Instance() {
    return instance.get();
}

void GameCloudSaveAdapter::Awake() {
    // The first adapter wins. A later one destroys its own game object and returns before it can
    // take over `instance`.
    if (instance && instance.get() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
}

void GameCloudSaveAdapter::OnDestroy() {
    // Only the registered adapter clears the reference; a duplicate being destroyed must not
    // unregister the one that stays.
    if (instance.get() == this) instance.Reset();
}

void GameCloudSaveAdapter::OnEnable() {
    // If there is no manager at this moment, nothing is subscribed until the next OnEnable: local
    // saves then trigger no upload, though explicit flushes still work.
    if (auto* save = SaveLoadDataManager::Instance()) {
        localSavedHandler_ =
            save->OnLocalSaved.Add([this](const GameSaveData& data) { HandleLocalSaved(data); });
        subscribed_ = true;
    }
}

void GameCloudSaveAdapter::OnDisable() {
    // localSavedHandler_ is meaningful only after a successful Add. The manager may be gone by
    // now, in which case clearing the flag is all that is left to do.
    if (!subscribed_) return;
    if (auto* save = SaveLoadDataManager::Instance()) save->OnLocalSaved.Remove(localSavedHandler_);
    subscribed_ = false;
}

// ---- uploads -------------------------------------------------------------------------

void GameCloudSaveAdapter::HandleLocalSaved(const GameSaveData&) {
    // Stamped before the mute check, so a muted save still moves the time that conflict handling
    // compares with the cloud copy.
    lastLocalSaveUtc_ = NowUtc();
    // The mute covers one report only: it is used up here, and the save after it uploads as usual.
    if (muteNextUpload_) {
        muteNextUpload_ = false;
        return;
    }
    pendingUpload_ = true;
    // A running debounce is not restarted, so steady saving cannot push the upload back forever.
    // With a 5 second debounce, saves at 0, 2 and 4 seconds share one upload that starts at about
    // 5.
    if (!debounceCo_.IsRunning()) debounceCo_ = StartRoutine(Co_DebouncedUpload());
}

engine::Routine GameCloudSaveAdapter::Co_DebouncedUpload() {
    co_await engine::WaitForEndOfFrame();
    if (uploadDebounceSeconds > 0) co_await engine::WaitForSeconds(uploadDebounceSeconds);
    if (pendingUpload_) {
        engine::BackendTask<void> upload = FlushNowAsync();
        while (!upload.IsDone())
            co_await engine::NextFrame();
    }
    pendingUpload_ = false;
}

// Each caller gets a task of its own, answered by the first upload that starts after the call. If
// A's upload is running when B and C ask, both wait and share the second upload, because A's
// document may have been exported before they asked.
engine::BackendTask<void> GameCloudSaveAdapter::FlushNowAsync() {
    Done done;
    waitingForNextUpload_.push_back(done);
    if (!uploadRunning_) engine::Runtime::Current().StartRoutine(RunUploads());
    return done.task();
}

engine::Routine GameCloudSaveAdapter::RunUploads() {
    uploadRunning_ = true;
    // Everyone who asked before this upload starts is served by it; later askers wait for
    // the next one, which exports the document as it is then.
    while (!waitingForNextUpload_.empty()) {
        std::vector<Done> served = std::move(waitingForNextUpload_);
        // A moved-from vector has no guaranteed content; clearing it makes sure that the loop
        // condition sees only callers who asked during this upload.
        waitingForNextUpload_.clear();
        Done one;
        co_await UploadOnce(one);
        // Read as soon as UploadOnce ends, so every exit of UploadOnce, and of the server-function
        // routine it hands over to, has to complete `done` first.
        const BackendResult<void>& outcome = one.task().Get();
        for (auto& d : served)
            d.Complete(outcome);
    }
    // No co_await lies between the last check of the list and this line, so a request made on the
    // routine thread cannot slip in after the check and be left without a runner.
    uploadRunning_ = false;
}

engine::Routine GameCloudSaveAdapter::UploadOnce(Done done) {
    ++uploadsStarted_;
    BackendResult<void> ready = co_await EnsureCloudReadyAsync();
    if (!ready) {
        done.Complete(ready);
        co_return;
    }
    // Looked up after the wait for the backend, since the manager may have come or gone meanwhile.
    // A missing manager answers success: there was nothing to upload, and callers see no error.
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!save) {
        Log::Warning("[CloudSave] SaveLoadDataManager not available, skipping upload.");
        done.Complete(BackendResult<void>());
        co_return;
    }
    // The document and its summary are taken with no co_await between them, so both describe the
    // same state of the game.
    std::string json = save->ExportJson();
    MetaDto summary = MakeMetaDto(&save->CurrentGameData(), std::chrono::system_clock::now());
    if (useServerFunctionForWrites) {
        co_await UploadThroughServerFunction(done, std::move(json), summary);
        co_return;
    }
    // The direct write passes no tag and compares nothing: it replaces whatever the two keys hold.
    // Conflicts are settled only on the server-function path.
    std::map<std::string, std::string> bundle;
    bundle[KEY_FULL] = json;
    bundle[KEY_META] = Compact(summary);
    BackendResult<void> saved = co_await CloudBackend::Current()->SaveAsync(std::move(bundle));
    if (saved) Log::Info("[CloudSave] Uploaded FULL + META bundle.");
    done.Complete(saved);
}

// Puts the snapshot with the stored tag. Suppose the stored tag is "a" and the put is refused
// because the cloud is at "b": the cloud copy is read, then either adopted or overwritten by a
// second put that carries "b". `json` and `summary` are taken by value so they outlive the
// suspensions.
engine::Routine GameCloudSaveAdapter::UploadThroughServerFunction(Done done, std::string json,
                                                                  MetaDto summary) {
    // Arguments go into locals first: GCC 12 mishandles temporaries inside co_await.
    std::optional<std::string> tag = StoredTag();
    engine::BackendTask<PutResult> putTask =
        CloudDataClient::PutSnapshotRawAsync(json, summary.updatedAtUtc, tag);
    BackendResult<PutResult> put = co_await putTask;
    // Two different failures: an empty `put` means the call itself failed and goes to the error
    // exit below, while a value with `ok` false is a refusal and opens the conflict handling.
    if (put && !put.value().ok) {
        // Someone else wrote since our last accepted write: settle who is newer.
        BackendResult<std::optional<SnapshotDto>> stored =
            co_await CloudDataClient::GetSnapshotAsync();
        if (!stored) {
            done.Complete(BackendResult<void>(stored.error()));
            co_return;
        }
        // Without a cloud snapshot, or with an empty one, there is nothing to adopt; the three
        // checks below all fail and the local copy is written again.
        const std::optional<SnapshotDto>& cloud = stored.value();
        SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
        if (cloud && !cloud->json.empty() && save && !save->IsInitialized()) {
            // Saving is not open yet: the conflict waits for the upload after it opens.
            Log::Info("[CloudSave] Saving is not open: the conflict is left for the next upload.");
            // Success here means only that no error occurred; nothing was uploaded and the stored
            // tag is unchanged, so the next put meets the same conflict again.
            done.Complete(BackendResult<void>());
            co_return;
        }
        if (cloud && !cloud->json.empty() && save && save->IsAutoCommitSuppressed()) {
            Log::Info(
                "[CloudSave] Saving is suppressed: the conflict is left for the next upload.");
            done.Complete(BackendResult<void>());
            co_return;
        }
        // The local side is the time of the last local save, not of this upload. A cloud copy from
        // 10:05 beats a local save from 10:00 and is adopted; against a local save from 10:10 it
        // is overwritten.
        if (cloud && !cloud->json.empty() && save &&
            IsCloudCopyNewer(cloud->updatedAtUtc, lastLocalSaveUtc_)) {
            Log::Info("[CloudSave] The cloud copy is newer: adopting it with its tag.");
            StoreTag(cloud->etag);
            // The adopted data came from the cloud, so the next local-save report must not send it
            // straight back.
            muteNextUpload_ = true;
            // In memory only: the next checkpoint that saving allows writes it to disk.
            if (auto adopted = save->OverwriteFromCloudJson(cloud->json, false); !adopted)
                Log::Warning("[CloudSave] the cloud copy could not be adopted: ",
                             adopted.error().message);
            done.Complete(BackendResult<void>());
            co_return;
        }
        Log::Info("[CloudSave] The local copy is newer: writing it over the cloud copy.");
        // The retry carries the tag just read, not the stored one that was refused. It sends the
        // document exported at the start and happens once.
        std::optional<std::string> serverTag;
        if (cloud) serverTag = cloud->etag;
        engine::BackendTask<PutResult> retry =
            CloudDataClient::PutSnapshotRawAsync(json, summary.updatedAtUtc, serverTag);
        put = co_await retry;
    }
    if (!put) {
        done.Complete(BackendResult<void>(put.error()));
        co_return;
    }
    // Reached with `ok` false only when the retry was refused too, since a first refusal either
    // returned above or replaced `put`.
    if (!put.value().ok) {
        done.Complete(BackendResult<void>::Failure(
            BackendErrorKind::Rejected, "the \"put_snapshot\" server-function call failed"));
        co_return;
    }
    if (!put.value().etag.empty()) StoreTag(put.value().etag);
    Log::Info("[CloudSave] Uploaded through the \"put_snapshot\" server function.");
    done.Complete(BackendResult<void>());
}

void GameCloudSaveAdapter::StoreTag(const std::string& tag) {
    // Mirrors StoredTag: in an unconfigured application nothing is stored or read, and puts go out
    // without a stored tag.
    if (!engine::Application::isConfigured()) return;
    engine::Application::preferences().SetString(ETAG_PREFERENCE, tag);
    engine::Application::SavePreferences();
}

// A flush whose task carries no error: failures are logged and answered as false, so callers such
// as the pause handler may drop the task.
engine::Task<bool> GameCloudSaveAdapter::FlushNowSafe() {
    engine::TaskCompletion<bool> done;
    engine::Runtime::Current().StartRoutine(Safe(done));
    return done.task();
}

engine::Routine GameCloudSaveAdapter::Safe(engine::TaskCompletion<bool> done) {
    BackendResult<void> result = co_await FlushNowAsync();
    if (!result) Log::Warning("[CloudSave] Flush failed: ", result.error().message);
    done.Complete(static_cast<bool>(result));
}

engine::BackendTask<void> GameCloudSaveAdapter::EnsureCloudReadyAsync() {
    return CloudDataClient::EnsureCloudReadyAsync();
}

// ---- app notifications ---------------------------------------------------------------

void GameCloudSaveAdapter::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::MetaOnly, true);
    if (flushOnAppPauseOrQuit) FlushNowSafe();
}

void GameCloudSaveAdapter::OnApplicationFocus(bool focused) {
    // Losing focus saves locally but asks for no immediate flush, unlike a pause.
    if (focused) return;
    if (auto* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::MetaOnly, true);
}

void GameCloudSaveAdapter::OnApplicationQuit() {
    // The local backend stores a write inside the call, so this upload lands even though the
    // app will not run another frame to hear its answer.
    if (flushOnAppPauseOrQuit) FlushNowSafe();
}

// ---- pull and factory reset ------------------------------------------------------------

engine::Task<bool> GameCloudSaveAdapter::PullAtBootAsync(bool preferCloudEvenIfNoRun) {
    // The answer is true on every path, including a failed sign-in or load, so it tells that the
    // pull is over and not that cloud data was adopted.
    engine::TaskCompletion<bool> done;
    pullStarted_ = true;
    StartRoutine(Pull(done, preferCloudEvenIfNoRun));
    return done.task();
}

engine::Routine GameCloudSaveAdapter::Pull(engine::TaskCompletion<bool> done,
                                           bool preferCloudEvenIfNoRun) {
    pullCompleted_ = false;
    BackendResult<void> ready = co_await EnsureCloudReadyAsync();
    if (!ready) {
        Log::Warning("[CloudSave] Pull failed: ", ready.error().message);
        pullCompleted_ = true;
        done.Complete(true);
        co_return;
    }
    Log::Info("[CloudSave] PullAtBootAsync: loading the snapshot from the cloud store.");
    std::set<std::string> keys{KEY_FULL, KEY_META};
    auto loaded = co_await CloudBackend::Current()->LoadAsync(std::move(keys));
    if (!loaded) {
        Log::Warning("[CloudSave] Pull failed: ", loaded.error().message);
    } else if (auto it = loaded.value().find(KEY_FULL);
               it == loaded.value().end() || it->second.empty()) {
        Log::Info("[CloudSave] No cloud snapshot yet.");
    } else {
        const std::string& text = it->second;
        Log::Info("[CloudSave] PullAtBootAsync: Received cloud JSON (length: ", text.size(), ")");
        SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
        // Parsed before anything local changes: if the text cannot be read, both branches for that
        // case only log.
        auto cloudDoc = ReadCloudGameSaveData(text);
        // A run in progress on this device outranks the cloud copy unless the caller prefers the
        // cloud; then only the notice ids are taken over.
        const bool keepLocalRun =
            save && save->Meta() && save->Meta()->runInProgress && !preferCloudEvenIfNoRun;
        if (keepLocalRun && !cloudDoc) {
            Log::Info("[CloudSave] Local runInProgress=true → merging dontShowNoticeIds...");
            Log::Warning("[CloudSave] dontShowNoticeIds merge 실패: ", cloudDoc.error().message);
        } else if (!cloudDoc) {
            Log::Warning("[CloudSave] Pull failed: ", cloudDoc.error().message);
        } else if (keepLocalRun) {
            Log::Info("[CloudSave] Local runInProgress=true → merging dontShowNoticeIds...");
            // A reference into the live metadata, so the loop edits it in place. Local [a, b] with
            // cloud [b, c] becomes [a, b, c], and the growth from 2 to 3 triggers the checkpoint;
            // cloud [b] adds nothing and saves nothing.
            auto& local = save->Meta()->dontShowNoticeIds;
            size_t before = local.size();
            for (const auto& id : cloudDoc.value().meta.dontShowNoticeIds)
                if (!id.empty() && std::find(local.begin(), local.end(), id) == local.end())
                    local.push_back(id);
            if (local.size() != before) save->SaveCheckpoint(SaveMode::MetaOnly, true);
        } else {
            muteNextUpload_ = true;
            if (save) {
                const std::vector<std::string> local =
                    save->Meta() ? save->Meta()->dontShowNoticeIds : std::vector<std::string>{};
                const auto& cloud = cloudDoc.value().meta.dontShowNoticeIds;
                // Union of both lists, local ids first, without empty or repeated ids.
                std::vector<std::string> merged;
                for (const auto* list : {&local, &cloud})
                    for (const auto& id : *list)
                        if (!id.empty() &&
                            std::find(merged.begin(), merged.end(), id) == merged.end())
                            merged.push_back(id);
                if (save->Meta()) {
                    // Measured before the next line replaces the list. Local [a] and cloud [a, b]
                    // merge to 2 ids against 1, so a checkpoint follows; [a, b] and [b, a] give 2
                    // everywhere and need none.
                    size_t localLength = save->Meta()->dontShowNoticeIds.size();
                    save->Meta()->dontShowNoticeIds = merged;
                    if (merged.size() != localLength || merged.size() != cloud.size())
                        save->SaveCheckpoint(SaveMode::MetaOnly, true);
                }
                // Initialized is marked only after the cloud document was really adopted; a failed
                // adoption just logs.
                if (auto adopted = save->OverwriteFromCloudJson(text, false); adopted)
                    save->MarkInitialized();
                else
                    Log::Warning("[CloudSave] Pull failed: ", adopted.error().message);
            }
        }
    }
    // Set before the task is answered, so code resumed by the answer already sees the pull as
    // completed.
    pullCompleted_ = true;
    done.Complete(true);
}

engine::BackendTask<void> GameCloudSaveAdapter::FactoryResetOverwriteAsync(bool alsoResetLocal) {
    Done done;
    StartRoutine(FactoryReset(done, alsoResetLocal));
    return done.task();
}

engine::Routine GameCloudSaveAdapter::FactoryReset(Done done, bool alsoResetLocal) {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!save) {
        Log::Warning("[CloudSave] SaveLoadDataManager not available, skipping factory reset.");
        done.Complete(BackendResult<void>());
        co_return;
    }
    // Held across the waits below so that automatic commits do not interfere with the reset. The
    // early return above comes before it; from here on the routine must reach the line that lifts
    // it.
    save->SetAutoCommitSuppressed(true);
    BackendResult<void> result = co_await EnsureCloudReadyAsync();
    if (result) {
        MetaDto summary;
        summary.updatedAtUtc = NowUtc();
        std::map<std::string, std::string> bundle;
        bundle[KEY_FULL] = save->CreateDefaultGameDataJson(false);
        bundle[KEY_META] = Compact(summary);
        result = co_await CloudBackend::Current()->SaveAsync(std::move(bundle));
    }
    // The cloud is overwritten first and the local save only after that succeeded, so a failed
    // cloud write leaves the local data as it was.
    if (result) {
        Log::Info("[CloudSave] FactoryResetOverwrite: cloud overwritten with default snapshot.");
        if (alsoResetLocal) {
            save->ResetLocalToDefault(true, false);
            save->MarkInitialized();
        }
        muteNextUpload_ = true;
    } else {
        Log::Warning("[CloudSave] FactoryResetOverwrite failed: ", result.error().message);
    }
    // Lifted on success and failure alike, and before the answer, so a caller that resumes can
    // save again.
    save->SetAutoCommitSuppressed(false);
    done.Complete(result);
}
