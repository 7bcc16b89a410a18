/*
 * Stores and fetches the save snapshot through server functions, with each call running as a
 * routine of the runtime that answers through a task. Both the raw put and the get first make the
 * backend ready (initialized, then signed in), then call the module and turn its JSON answer into
 * a record. The plain put sits on top of the raw one and turns a refused write into an error.
 * Errors pass up through the completion of each layer.
 */
#include "core/save/cloud_data_client.h"

#include "core/save/cloud_backend.h"
#include "core/save/cloud_session.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/core/task.h"

namespace {

using engine::BackendErrorKind;
using engine::BackendResult;

// Completes through the main-thread queue instead of on the spot, so the caller already holds its
// task when the failure arrives.
template <class T>
engine::BackendTask<T> FailSoon(BackendErrorKind kind, std::string message) {
    engine::TaskCompletion<BackendResult<T>> done;
    engine::Runtime::Current().Service<engine::MainThreadQueue>().CompleteLater(
        done, BackendResult<T>::Failure(kind, std::move(message)));
    return done.task();
}

// Routines that belong to no component: they finish even while scenes change.
template <class T, class Body>
engine::BackendTask<T> RunAsync(Body body) {
    // The body gets its own copy of the completion, which the routine keeps in its frame; the task
    // returned here is answered through that copy after this function has ended.
    engine::TaskCompletion<BackendResult<T>> done;
    engine::Runtime::Current().StartRoutine(body(done));
    return done.task();
}

// The order matters: initialization has to be over before the signed-in state is asked for, and
// the session's player is tried before the anonymous account. Each failure completes the task and
// leaves the routine at once, so the task is answered once.
engine::Routine EnsureReady(engine::TaskCompletion<BackendResult<void>> done) {
    engine::Backend* backend = CloudBackend::Current();
    if (!backend) {
        done.Complete(BackendResult<void>::Failure(BackendErrorKind::NotInitialized,
                                                   "no backend in this run"));
        co_return;
    }
    if (backend->State() == engine::BackendState::Uninitialized) {
        BackendResult<void> init = co_await backend->InitializeAsync();
        if (!init) {
            done.Complete(init);
            co_return;
        }
    }
    // Another caller may have started the initialization; waiting frame by frame lets this one
    // share it instead of starting a second.
    while (backend->State() == engine::BackendState::Initializing)
        co_await engine::NextFrame();
    // The session's answer is ignored on purpose. The second IsSignedIn test below decides, so a
    // session that produced no player falls through to the anonymous sign-in.
    if (!backend->IsSignedIn()) {
        engine::Task<bool> sessionPlayer = CloudSession::EnsurePlayerOfSession();
        if (sessionPlayer.valid()) co_await sessionPlayer;
    }
    if (!backend->IsSignedIn()) {
        // The provider sign-in gives no backend player in this build: the anonymous account
        // is the player's.
        BackendResult<std::string> signedIn = co_await backend->SignInAnonymouslyAsync();
        if (!signedIn) {
            done.Complete(BackendResult<void>(signedIn.error()));
            co_return;
        }
    }
    done.Complete(BackendResult<void>());
}

}  // namespace

engine::BackendTask<void> CloudDataClient::EnsureCloudReadyAsync() {
    return RunAsync<void>([](auto done) { return EnsureReady(done); });
}

namespace {

// The parameters are taken by value because the routine is suspended while the backend gets ready,
// long after the caller's strings may be gone.
engine::Routine PutRaw(engine::TaskCompletion<BackendResult<PutResult>> done, std::string json,
                       std::string updatedAtUtc, std::optional<std::string> etag) {
    BackendResult<void> ready = co_await CloudDataClient::EnsureCloudReadyAsync();
    if (!ready) {
        done.Complete(BackendResult<PutResult>(ready.error()));
        co_return;
    }
    engine::Json args = engine::Json::object();
    args["json"] = json;
    args["metaUpdatedAtUtc"] = updatedAtUtc;
    // A missing tag and an empty one are both sent as JSON null, so the server sees a single form
    // of "no known version".
    if (etag && !etag->empty())
        args["etag"] = *etag;
    else
        args["etag"] = nullptr;
    BackendResult<engine::Json> answer = co_await CloudBackend::Current()->CallModuleFunctionAsync(
        CloudDataClient::MODULE, CloudDataClient::EP_PUT, args);
    if (!answer) {
        done.Complete(BackendResult<PutResult>(answer.error()));
        co_return;
    }
    // Starts with ok false, so an answer that does not set it counts as a refused write.
    PutResult result;
    engine::JsonReadReport report;
    engine::ApplyJson(result, answer.value(), report);
    done.Complete(result);
}

engine::Routine Put(engine::TaskCompletion<BackendResult<std::string>> done, std::string json,
                    std::string updatedAtUtc, std::optional<std::string> etag) {
    BackendResult<PutResult> put = co_await CloudDataClient::PutSnapshotRawAsync(
        std::move(json), std::move(updatedAtUtc), std::move(etag));
    // Two kinds of failure are kept apart: a call that failed passes on the backend's own error,
    // while an answer with ok false becomes Rejected.
    if (!put) {
        done.Complete(BackendResult<std::string>(put.error()));
    } else if (!put.value().ok) {
        done.Complete(BackendResult<std::string>::Failure(
            BackendErrorKind::Rejected, "the \"put_snapshot\" server-function call failed"));
    } else {
        done.Complete(put.value().etag);
    }
}

engine::Routine Get(engine::TaskCompletion<BackendResult<std::optional<SnapshotDto>>> done) {
    BackendResult<void> ready = co_await CloudDataClient::EnsureCloudReadyAsync();
    if (!ready) {
        done.Complete(BackendResult<std::optional<SnapshotDto>>(ready.error()));
        co_return;
    }
    BackendResult<engine::Json> answer = co_await CloudBackend::Current()->CallModuleFunctionAsync(
        CloudDataClient::MODULE, CloudDataClient::EP_GET, engine::Json::object());
    if (!answer) {
        done.Complete(BackendResult<std::optional<SnapshotDto>>(answer.error()));
        co_return;
    }
    // A JSON null is a success with an empty optional, which lets callers tell "nothing stored
    // yet" from a failed call.
    if (answer.value().is_null()) {
        done.Complete(std::optional<SnapshotDto>());
        co_return;
    }
    SnapshotDto snapshot;
    engine::JsonReadReport report;
    engine::ApplyJson(snapshot, answer.value(), report);
    done.Complete(std::optional<SnapshotDto>(snapshot));
}

}  // namespace

engine::BackendTask<CloudDataClient::PutResult> CloudDataClient::PutSnapshotRawAsync(
    std::string json, std::string metaUpdatedAtUtc, std::optional<std::string> etag) {
    if (!CloudBackend::Current())
        return FailSoon<PutResult>(BackendErrorKind::NotInitialized, "no backend in this run");
    // Capturing by reference is sound here because RunAsync calls the lambda before it returns,
    // and the strings are moved into the routine's own parameters.
    return RunAsync<PutResult>([&](auto done) {
        return PutRaw(done, std::move(json), std::move(metaUpdatedAtUtc), std::move(etag));
    });
}

engine::BackendTask<std::string> CloudDataClient::PutSnapshotAsync(
    std::string json, std::string metaUpdatedAtUtc, std::optional<std::string> etag) {
    return RunAsync<std::string>([&](auto done) {
        return Put(done, std::move(json), std::move(metaUpdatedAtUtc), std::move(etag));
    });
}

engine::BackendTask<std::optional<SnapshotDto>> CloudDataClient::GetSnapshotAsync() {
    return RunAsync<std::optional<SnapshotDto>>([](auto done) { return Get(done); });
}
