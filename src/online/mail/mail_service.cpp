/*
 * Answers the mail operations with fixed results and keeps the cached start-up and sign-in tasks.
 * Each operation logs a line and passes its empty or refusing result to AnswerLater, so callers
 * await it as they would a real reply. The two cached tasks are static, shared by all callers, and
 * each is read and reset under its own mutex.
 */
#include "online/mail/mail_service.h"

#include <utility>

#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

// InitializeLock guards _initializeTask and SignInLock guards _signInTask; hold the matching one
// for any access.
std::mutex MailService::InitializeLock;
std::mutex MailService::SignInLock;
std::optional<engine::BackendTask<void>> MailService::_initializeTask;
std::optional<engine::BackendTask<void>> MailService::_signInTask;

namespace {

// Every answer comes in a later frame on the main thread, as a server's would.
template <class T>
engine::Task<T> AnswerLater(T value) {
    // The caller gets the task before it is completed, so code after the call runs ahead of the
    // answer. A current runtime with a MainThreadQueue service is required.
    engine::TaskCompletion<T> done;
    engine::Runtime::Current().Service<engine::MainThreadQueue>().CompleteLater(done,
                                                                                std::move(value));
    return done.task();
}

}  // namespace

engine::BackendTask<void> MailService::InitializeAsync() {
    engine::Log::Info("[MAIL] TEST_BUILD: MailService disabled.");
    return AnswerLater(engine::BackendResult<void>());
}

engine::Task<std::vector<MailService::MailItem>> MailService::GetInboxAsync() {
    engine::Log::Info("[MAIL] TEST_BUILD: GetInboxAsync disabled.");
    return AnswerLater(std::vector<MailItem>());
}

engine::Task<MailService::ClaimResponse> MailService::ClaimAsync(const std::string&) {
    engine::Log::Info("[MAIL] TEST_BUILD: ClaimAsync disabled.");
    // The mail id and the rewards stay empty; callers must test `ok` before using them.
    ClaimResponse refused;
    refused.ok = false;
    refused.reason = "TEST_BUILD: Mail disabled";
    return AnswerLater(std::move(refused));
}

engine::Task<int> MailService::SyncGlobalMailsAsync() {
    engine::Log::Info("[MAIL] TEST_BUILD: SyncGlobalMailsAsync disabled.");
    return AnswerLater(0);
}

engine::Task<bool> MailService::ApplyRewardsAsync(const std::map<std::string, int32_t>&) {
    engine::Log::Info("[MAIL] TEST_BUILD: ApplyRewardsAsync disabled.");
    return AnswerLater(false);
}

void MailService::ResetInitState() {
    {
        std::lock_guard<std::mutex> lock(InitializeLock);
        _initializeTask.reset();
    }
    {
        std::lock_guard<std::mutex> lock(SignInLock);
        _signInTask.reset();
    }
}

bool MailService::HasCachedTasks() {
    bool initialize = false;
    {
        // The first lock is released before the second is taken, so the answer joins two moments
        // and may be outdated if another thread resets in between.
        std::lock_guard<std::mutex> lock(InitializeLock);
        initialize = _initializeTask.has_value();
    }
    std::lock_guard<std::mutex> lock(SignInLock);
    return initialize || _signInTask.has_value();
}
