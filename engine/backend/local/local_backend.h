#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/backend_faults.h"
#include "engine/backend/local/key_value_table.h"
#include "engine/backend/local/player_table.h"
#include "engine/backend/local/server_module.h"
#include "engine/backend/local/sqlite_database.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"

namespace engine {

struct LocalBackendOptions {
    // The one database file of the store, normally kLocalBackendFileName in the data folder.
    // Its folder is created at initialization.
    std::filesystem::path databaseFile;
    // Unscaled seconds between a call and its answer, to play as a distant service would.
    double answerDelaySeconds = 0;
};

inline constexpr const char* kLocalBackendFileName = "backend.sqlite3";

// The backend of this build: accounts, key-value store and server modules kept in one SQLite
// file on this machine. The work of a call runs inside the call; its answer completes the
// task through the runtime's MainThreadQueue in a later frame (after answerDelaySeconds, or
// a scripted fault's delay), so callers see the same asynchrony as with a remote service.
//
// Faults(): a script of failures, hangs and late answers for tests (see BackendFaults).
//
// Lives within its runtime: make it after the runtime and destroy it first. Answers still on
// their way when it is destroyed complete their tasks with a NetworkError.
class LocalBackend final : public Backend {
  public:
    LocalBackend(Runtime& runtime, LocalBackendOptions options);
    ~LocalBackend() override;
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // Hosts a server module; one added before initialization is opened with the store.
    bool AddModule(std::unique_ptr<ServerModule> module);
    const ServerModuleRegistry& modules() const { return modules_; }

    BackendFaults& Faults() { return faults_; }
    const LocalBackendOptions& options() const { return options_; }

    BackendState State() const override { return state_; }
    BackendTask<void> InitializeAsync() override;

    BackendTask<std::string> SignInAnonymouslyAsync() override;
    bool IsSignedIn() const override { return !playerId_.empty(); }
    const std::string& PlayerId() const override { return playerId_; }
    void SignOut() override;

    BackendTask<void> SaveAsync(std::map<std::string, std::string> values) override;
    BackendTask<std::map<std::string, std::string>> LoadAsync(std::set<std::string> keys) override;
    BackendTask<void> DeleteAsync(std::string key) override;

    BackendTask<Json> CallModuleFunctionAsync(std::string module, std::string function,
                                              Json args) override;

  private:
    // The open store; exists from the initialization work on.
    struct Store {
        std::unique_ptr<SqliteDatabase> database;
        PlayerTable players;
        KeyValueTable keyValues;
        ServerStorage storage;
        explicit Store(std::unique_ptr<SqliteDatabase> db);
    };

    // Runs one call: takes the operation's scripted fault, runs `work` (at once, or when a
    // hang is released), and answers in a later frame. `onAnswer` updates what the client
    // knows (sign-in state) when the answer arrives, just before the task completes.
    template <class T>
    BackendTask<T> Perform(BackendOperation operation, std::function<BackendResult<T>()> work,
                           std::function<void(const BackendResult<T>&)> onAnswer = nullptr);
    // Answers in the next frame without going to the service (a call refused on the
    // caller's side, or one with nothing to do); no fault is taken.
    template <class T>
    BackendTask<T> AnswerLocally(BackendResult<T> result);
    template <class T>
    void Answer(TaskCompletion<BackendResult<T>> completion, BackendResult<T> result,
                double delaySeconds, std::function<void(const BackendResult<T>&)> onAnswer);
    // NotInitialized or NotSignedIn for a call that needs a player, else none.
    std::optional<BackendError> CheckPlayerCall(std::string_view what) const;

    BackendResult<void> OpenStore();
    BackendResult<std::string> SignInDevicePlayer();
    BackendResult<void> WriteKeys(const std::string& playerId,
                                  const std::map<std::string, std::string>& values);
    BackendResult<std::map<std::string, std::string>> ReadKeys(const std::string& playerId,
                                                               const std::set<std::string>& keys);
    BackendResult<void> RemoveKey(const std::string& playerId, const std::string& key);
    BackendResult<Json> RunFunction(const std::string& playerId, const std::string& module,
                                    const std::string& function, const Json& args);
    // Tells every module, inside the client write's transaction.
    BackendResult<void> NotifyKeysChanged(const std::string& playerId,
                                          const std::vector<std::string>& keys);

    MainThreadQueue& queue_;
    LocalBackendOptions options_;
    BackendFaults faults_;
    ServerModuleRegistry modules_;
    std::unique_ptr<Store> store_;
    BackendState state_ = BackendState::Uninitialized;
    BackendTask<void> pendingInitialize_;  // valid while initializing
    std::string playerId_;
    // Answers and held calls check it, so none reaches a backend that has gone; false from
    // the start of the destructor.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
