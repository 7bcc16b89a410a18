/*
 * Answers backend calls from a SQLite store in this process, with the timing of a remote service.
 * An asynchronous call checks the client state, then hands its work to Perform, which consults the
 * scripted faults, runs the work and passes the result to Answer. Answer posts it to the main
 * thread queue, where onAnswer updates the client state before the task completes; a new playerId_
 * or the Initialized state therefore appears with the answer, not with the work. Callers
 * initialize first, then sign in, then make player calls. Writes notify the server modules between
 * a transaction's Begin and Commit.
 */
#include "engine/backend/local/local_backend.h"

#include <exception>
#include <system_error>
#include <utility>

#include "engine/backend/local/local_schema.h"
#include "engine/backend/local/utc_timestamp.h"
#include "engine/util/log.h"
#include "engine/util/random_token.h"

namespace engine {

namespace {

// Logs the message before moving it into the error. Returning a plain BackendError lets one helper
// serve functions with different BackendResult types, through the implicit conversion.
BackendError ServiceFailure(std::string message) {
    Log::Warning("[Backend] ", message);
    return BackendError{BackendErrorKind::ServiceError, std::move(message)};
}

// Unlike ServiceFailure this logs nothing: the request was at fault, and the caller learns that
// from the result.
BackendError Rejection(std::string message) {
    return BackendError{BackendErrorKind::Rejected, std::move(message)};
}

// The result given in place of a real answer once the backend is being destroyed or is gone.
template <class T>
BackendResult<T> ShutDown() {
    return BackendResult<T>::Failure(BackendErrorKind::NetworkError,
                                     "the backend shut down before it answered");
}

// Covers both stages of the end: during the destructor the flag still exists but is false, and
// afterwards the lock yields null.
bool Alive(const std::weak_ptr<bool>& alive) {
    auto flag = alive.lock();
    return flag && *flag;
}

}  // namespace

// Members are built in declaration order, so the database is in place before the tables that refer
// to it. The initializers use the member `database`, because the parameter `db` is empty after the
// move. Destruction runs in reverse and closes the database last.
LocalBackend::Store::Store(std::unique_ptr<SqliteDatabase> db)
    : database(std::move(db)),
      players(*database),
      keyValues(*database),
      storage{*database, keyValues} {}

LocalBackend::LocalBackend(Runtime& runtime, LocalBackendOptions options)
    : queue_(runtime.Service<MainThreadQueue>()), options_(std::move(options)) {}

// The flag must fall before the held calls are released: they test it to choose between running
// their work and reporting a lost request. Releasing them here, in the body, also means queue_ and
// the other members still exist while they post their answers.
LocalBackend::~LocalBackend() {
    *alive_ = false;
    // Held calls end as lost requests rather than never.
    faults_.ReleaseAll();
}

bool LocalBackend::AddModule(std::unique_ptr<ServerModule> module) {
    // Taken before the move, since `module` is null afterwards and the module may still have to be
    // opened below.
    ServerModule* added = module.get();
    if (!modules_.Add(std::move(module))) return false;
    // With the store already open, OpenStore's loop over the modules has passed, so a late module
    // gets its Open call here.
    if (store_) {
        if (Result<void> opened = added->Open(store_->storage); !opened) {
            Log::Warning("[Backend] server module '", added->Name(),
                         "' could not open: ", opened.error().message);
        }
    }
    return true;
}

// ---- call plumbing -----------------------------------------------------------------------

template <class T>
void LocalBackend::Answer(TaskCompletion<BackendResult<T>> completion, BackendResult<T> result,
                          double delaySeconds,
                          std::function<void(const BackendResult<T>&)> onAnswer) {
    // The lambda holds only a weak reference to the flag, so a queued answer does not keep it
    // alive after the backend. It is mutable so that the result can be moved into the task.
    queue_.Post(
        [alive = std::weak_ptr<bool>(alive_), completion, result = std::move(result),
         onAnswer = std::move(onAnswer)]() mutable {
            // onAnswer may capture `this`, so it must not run once the backend is gone; the task
            // still completes, and nobody waits forever.
            if (!Alive(alive)) {
                completion.Complete(ShutDown<T>());
                return;
            }
            // Runs before Complete so that code continuing from the task already sees the new
            // state, for example IsSignedIn() after a sign-in.
            if (onAnswer) onAnswer(result);
            completion.Complete(std::move(result));
        },
        delaySeconds);
}

// Even an answer known at once goes through the queue, so callers see one order of events whether
// or not the call was refused.
template <class T>
BackendTask<T> LocalBackend::AnswerLocally(BackendResult<T> result) {
    TaskCompletion<BackendResult<T>> completion;
    Answer<T>(completion, std::move(result), 0, nullptr);
    return completion.task();
}

template <class T>
BackendTask<T> LocalBackend::Perform(BackendOperation operation,
                                     std::function<BackendResult<T>()> work,
                                     std::function<void(const BackendResult<T>&)> onAnswer) {
    TaskCompletion<BackendResult<T>> completion;
    // Taken before any work, so a Fail fault leaves the store untouched. Its onAnswer still runs
    // with the failure, which is how a failed initialization returns to Uninitialized.
    std::optional<BackendFault> fault = faults_.TakeNext(operation);
    double delay = options_.answerDelaySeconds;
    if (fault && fault->kind == BackendFault::Kind::Fail) {
        Answer<T>(
            completion,
            BackendResult<T>::Failure(fault->error, Log::Concat("injected ", ToString(fault->error),
                                                                " on ", ToString(operation))),
            delay, std::move(onAnswer));
    } else if (fault && fault->kind == BackendFault::Kind::Hang) {
        // The work waits with the call: a held save is not in the database until it is released,
        // and then the normal answer delay still applies.
        faults_.Hold(operation, [this, alive = std::weak_ptr<bool>(alive_), completion,
                                 work = std::move(work), onAnswer = std::move(onAnswer), delay] {
            // Released by the destructor: the request is lost, and the answer still comes
            // in a later frame (the queue belongs to the runtime, which outlives us).
            Answer<T>(completion, Alive(alive) ? work() : ShutDown<T>(), delay, onAnswer);
        });
    } else {
        // The fault's delay replaces the configured one and is not added to it: with 0.5 s
        // configured and 3 s in the fault, the answer comes after 3 s. The work itself still runs
        // at once.
        if (fault) delay = fault->delaySeconds;
        Answer<T>(completion, work(), delay, std::move(onAnswer));
    }
    return completion.task();
}

// Checks initialization first, so a caller that skipped both steps hears about the earlier one.
// While initialization is still awaiting its answer the state is Initializing, and player calls
// get NotInitialized even if the store is already open.
std::optional<BackendError> LocalBackend::CheckPlayerCall(std::string_view what) const {
    if (state_ != BackendState::Initialized) {
        return BackendError{BackendErrorKind::NotInitialized,
                            Log::Concat(what, " before the backend services were initialized")};
    }
    if (!IsSignedIn())
        return BackendError{BackendErrorKind::NotSignedIn,
                            Log::Concat(what, " needs a signed-in player")};
    return std::nullopt;
}

// ---- services ----------------------------------------------------------------------------

BackendTask<void> LocalBackend::InitializeAsync() {
    if (state_ == BackendState::Initialized) return AnswerLocally(BackendResult<void>());
    // Callers that arrive during initialization share the task under way, so the store is opened
    // once and no second scripted fault is used up.
    if (state_ == BackendState::Initializing && pendingInitialize_.valid())
        return pendingInitialize_;
    state_ = BackendState::Initializing;
    pendingInitialize_ = Perform<void>(
        BackendOperation::Initialize, [this] { return OpenStore(); },
        [this](const BackendResult<void>& opened) {
            // Clearing the shared task together with the state change lets a call after a failure
            // start a fresh attempt instead of receiving the old failure.
            pendingInitialize_ = {};
            if (opened) {
                state_ = BackendState::Initialized;
                return;
            }
            state_ = BackendState::Uninitialized;
            store_.reset();
            Log::Warning("[Backend] initialization failed: ", opened.error().message);
        });
    return pendingInitialize_;
}

// Builds the store in a local variable and assigns store_ only after the schema and the modules
// have succeeded, so a failure leaves no half-open store behind. A later attempt starts from the
// top, so a module's Open can be called again after another module failed.
BackendResult<void> LocalBackend::OpenStore() {
    if (store_) return {};
    const std::filesystem::path& file = options_.databaseFile;
    if (file.empty()) return ServiceFailure("no database file was given to the local backend");
    // A bare file name such as backend.sqlite3 has no folder part, and there is nothing to create.
    // The error_code overload reports failure without throwing, and an existing folder is no
    // error.
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            return ServiceFailure(Log::Concat("cannot create the folder of '", file.string(),
                                              "': ", error.message()));
    }
    Result<std::unique_ptr<SqliteDatabase>> database = SqliteDatabase::Open(file);
    if (!database) return ServiceFailure(database.error().message);
    // The schema comes before the modules, so their Open finds the players and kv tables in place.
    if (Result<void> schema = CreateLocalSchema(*database.value()); !schema)
        return ServiceFailure(schema.error().message);
    auto store = std::make_unique<Store>(std::move(database).value());
    for (const auto& module : modules_.modules()) {
        if (Result<void> opened = module->Open(store->storage); !opened)
            return ServiceFailure(Log::Concat("server module '", module->Name(),
                                              "' could not open: ", opened.error().message));
    }
    store_ = std::move(store);
    Log::Info("[Backend] local store open at ", file.string());
    return {};
}

// ---- accounts ----------------------------------------------------------------------------

BackendTask<std::string> LocalBackend::SignInAnonymouslyAsync() {
    if (state_ != BackendState::Initialized) {
        return AnswerLocally(BackendResult<std::string>::Failure(
            BackendErrorKind::NotInitialized,
            "sign-in before the backend services were initialized"));
    }
    // Already signed in: the same id is answered, without touching the store or raising onSignedIn
    // again.
    if (IsSignedIn()) return AnswerLocally(BackendResult<std::string>(playerId_));
    return Perform<std::string>(
        BackendOperation::SignIn, [this] { return SignInDevicePlayer(); },
        [this](const BackendResult<std::string>& signedIn) {
            // Two sign-ins can overlap, because playerId_ is set only when an answer arrives. Both
            // yield the device's one player, so the second answer finds the id already set and the
            // event is not raised twice.
            if (!signedIn || signedIn.value() == playerId_) return;
            playerId_ = signedIn.value();
            Log::Info("[Backend] signed in anonymously as ", playerId_);
            onSignedIn.Invoke(playerId_);
        });
}

// Returns the player stored for this device, or creates one on first use. The lookup and the
// creation share a transaction, so the decision to create rests on the same state that the insert
// changes.
BackendResult<std::string> LocalBackend::SignInDevicePlayer() {
    if (!store_) return ServiceFailure("sign-in reached a closed store");
    Result<SqliteTransaction> transaction = SqliteTransaction::Begin(*store_->database);
    if (!transaction) return ServiceFailure(transaction.error().message);
    Result<std::optional<std::string>> known = store_->players.DevicePlayer();
    if (!known) return ServiceFailure(known.error().message);
    // Nothing has been written on this path, so it leaves without a Commit.
    if (known.value()) return *known.value();
    std::string playerId = RandomToken128();
    if (Result<void> made = store_->players.CreateDevicePlayer(playerId, UtcTimestampNow()); !made)
        return ServiceFailure(made.error().message);
    if (Result<void> committed = transaction.value().Commit(); !committed)
        return ServiceFailure(committed.error().message);
    return playerId;
}

void LocalBackend::SignOut() {
    if (!IsSignedIn()) return;
    Log::Info("[Backend] signed out ", playerId_);
    // Cleared before the event, so handlers see a signed-out client. The stored device player
    // stays, and the next anonymous sign-in returns the same id.
    playerId_.clear();
    onSignedOut.Invoke();
}

// ---- key-value store ---------------------------------------------------------------------

BackendTask<void> LocalBackend::SaveAsync(std::map<std::string, std::string> values) {
    if (auto refused = CheckPlayerCall("saving keys"))
        return AnswerLocally(BackendResult<void>(*refused));
    // The player id is copied at the time of the call: a held save still writes for the player who
    // asked, even after a sign-out. Loads, deletes and function calls do the same.
    return Perform<void>(BackendOperation::Save,
                         [this, player = playerId_, values = std::move(values)] {
                             return WriteKeys(player, values);
                         });
}

BackendTask<std::map<std::string, std::string>> LocalBackend::LoadAsync(
    std::set<std::string> keys) {
    using Values = std::map<std::string, std::string>;
    if (auto refused = CheckPlayerCall("loading keys"))
        return AnswerLocally(BackendResult<Values>(*refused));
    return Perform<Values>(
        BackendOperation::Load,
        [this, player = playerId_, keys = std::move(keys)] { return ReadKeys(player, keys); });
}

BackendTask<void> LocalBackend::DeleteAsync(std::string key) {
    if (auto refused = CheckPlayerCall("deleting a key"))
        return AnswerLocally(BackendResult<void>(*refused));
    return Perform<void>(
        BackendOperation::Delete,
        [this, player = playerId_, key = std::move(key)] { return RemoveKey(player, key); });
}

BackendResult<void> LocalBackend::WriteKeys(const std::string& playerId,
                                            const std::map<std::string, std::string>& values) {
    if (!store_) return ServiceFailure("a save reached a closed store");
    std::vector<std::string> keys;
    // The whole request is checked before the transaction begins, so one empty key or one value
    // that is not JSON rejects the save with no pair written.
    for (const auto& [key, value] : values) {
        if (key.empty()) return Rejection("a key to save is empty");
        if (Result<Json> parsed = ParseJson(value); !parsed) {
            return Rejection(Log::Concat("the value of key '", key,
                                         "' is not JSON text: ", parsed.error().message));
        }
        keys.push_back(key);
    }
    // An empty save succeeds without a transaction, and the modules are not told.
    if (keys.empty()) return {};
    Result<SqliteTransaction> transaction = SqliteTransaction::Begin(*store_->database);
    if (!transaction) return ServiceFailure(transaction.error().message);
    if (Result<void> put = store_->keyValues.Put(playerId, values, UtcTimestampNow()); !put)
        return ServiceFailure(put.error().message);
    // Modules are told after the write but before Commit, so a refusal returns while the change is
    // still uncommitted.
    if (BackendResult<void> told = NotifyKeysChanged(playerId, keys); !told) return told;
    if (Result<void> committed = transaction.value().Commit(); !committed)
        return ServiceFailure(committed.error().message);
    return {};
}

BackendResult<std::map<std::string, std::string>> LocalBackend::ReadKeys(
    const std::string& playerId, const std::set<std::string>& keys) {
    // Keys without a stored value are simply missing from the result; that is not an error.
    if (!store_) return ServiceFailure("a load reached a closed store");
    Result<std::map<std::string, std::string>> found = store_->keyValues.Get(playerId, keys);
    if (!found) return ServiceFailure(found.error().message);
    return std::move(found).value();
}

BackendResult<void> LocalBackend::RemoveKey(const std::string& playerId, const std::string& key) {
    if (!store_) return ServiceFailure("a delete reached a closed store");
    if (key.empty()) return Rejection("the key to delete is empty");
    Result<SqliteTransaction> transaction = SqliteTransaction::Begin(*store_->database);
    if (!transaction) return ServiceFailure(transaction.error().message);
    // Whether a row existed is not checked, so deleting an absent key goes on to notify the
    // modules as well.
    if (Result<void> removed = store_->keyValues.Remove(playerId, key); !removed)
        return ServiceFailure(removed.error().message);
    if (BackendResult<void> told = NotifyKeysChanged(playerId, {key}); !told) return told;
    if (Result<void> committed = transaction.value().Commit(); !committed)
        return ServiceFailure(committed.error().message);
    return {};
}

BackendResult<void> LocalBackend::NotifyKeysChanged(const std::string& playerId,
                                                    const std::vector<std::string>& keys) {
    // Stops at the first module that refuses; the modules after it are not called.
    for (const auto& module : modules_.modules()) {
        Result<void> told = module->OnClientKeysChanged(playerId, keys);
        if (!told)
            return ServiceFailure(Log::Concat("server module '", module->Name(),
                                              "' refused a key write: ", told.error().message));
    }
    return {};
}

// ---- server functions --------------------------------------------------------------------

BackendTask<Json> LocalBackend::CallModuleFunctionAsync(std::string module, std::string function,
                                                        Json args) {
    if (auto refused = CheckPlayerCall(Log::Concat("calling ", module, "/", function)))
        return AnswerLocally(BackendResult<Json>(*refused));
    return Perform<Json>(
        BackendOperation::CallFunction,
        [this, player = playerId_, module = std::move(module), function = std::move(function),
         args = std::move(args)] { return RunFunction(player, module, function, args); });
}

BackendResult<Json> LocalBackend::RunFunction(const std::string& playerId,
                                              const std::string& module,
                                              const std::string& function, const Json& args) {
    if (!store_) return ServiceFailure("a server function call reached a closed store");
    std::string name = module + "/" + function;
    // Null stands for "no arguments" and is accepted; an array, a number or a string is rejected
    // before any module is looked up.
    if (!args.is_null() && !args.is_object()) {
        return Rejection(Log::Concat("the arguments of ", name,
                                     " must be a dictionary (a JSON object), got ",
                                     JsonTypeName(args)));
    }
    ServerModule* host = modules_.Find(module);
    if (!host) return Rejection(Log::Concat("no server module '", module, "'"));
    const ServerModule::Function* run = host->FindFunction(function);
    if (!run)
        return Rejection(
            Log::Concat("server module '", module, "' has no function '", function, "'"));

    Result<SqliteTransaction> transaction = SqliteTransaction::Begin(*store_->database);
    if (!transaction) return ServiceFailure(transaction.error().message);
    // For null arguments the function receives an empty object, so it can look up names without
    // testing for null. The const reference keeps the temporary alive until the end of this
    // function.
    const Json& named = args.is_null() ? Json::object() : args;
    // The optional lets the answer be created inside the try block and read after it, without
    // needing a default Result.
    std::optional<Result<Json>> answer;
    try {
        answer.emplace((*run)(playerId, named));
    } catch (const std::exception& e) {
        // An exception ends as a ServiceError result and does not reach the caller of the
        // asynchronous method; Commit is not reached.
        return ServiceFailure(Log::Concat(name, " failed: ", e.what()));
    } catch (...) {
        return ServiceFailure(Log::Concat(name, " failed with an unknown exception"));
    }
    if (!*answer) {
        const Error& error = answer->error();
        std::string message = Log::Concat(name, ": ", error.message);
        // Errors that the request itself caused become Rejected, the others ServiceError. A
        // NotFound from the function, for example, reaches the client as "rejected".
        bool badRequest =
            error.kind == ErrorKind::InvalidArgument || error.kind == ErrorKind::NotFound;
        return badRequest ? Rejection(std::move(message)) : ServiceFailure(std::move(message));
    }
    if (Result<void> committed = transaction.value().Commit(); !committed)
        return ServiceFailure(committed.error().message);
    return std::move(*answer).value();
}

}  // namespace engine
