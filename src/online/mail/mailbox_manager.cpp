/*
 * Turns calls on the mailbox into coroutines that work with MailService and the cloud backend.
 * Calls with several steps go through Run, which starts a coroutine on the runtime and returns the
 * task its completion will fill; single-step calls pass straight to MailService. The two server
 * functions wait on ReadyAsync first, then send JSON arguments and hand the answer back as text.
 * Listing, claiming and syncing make no readiness check here. Awake and OnDestroy keep the
 * registered instance in step with the component's life.
 */
#include "online/mail/mailbox_manager.h"

#include <utility>

#include "core/save/cloud_backend.h"
#include "core/save/cloud_data_client.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

namespace {

using engine::BackendResult;
using engine::Json;

// Where the one instance is kept: on the runtime, so every run (and test) starts with none.
class MailboxRegistry : public engine::RuntimeService {
  public:
    explicit MailboxRegistry(engine::Runtime&) {}
    engine::Ref<MailboxManager> instance;
};

// Facade calls belong to no component: they finish even while scenes change.
template <class T, class Body>
engine::Task<T> Run(Body body) {
    // The body gets this completion and the caller gets its task, so a body must complete it on
    // every path, early exits included, or whoever awaits the task never resumes.
    engine::TaskCompletion<T> done;
    // The body is called here, before Run returns, so lambdas that capture a caller's locals by
    // reference still find them alive. The coroutine's by-value parameters hold the arguments from
    // then on.
    engine::Runtime::Current().StartRoutine(body(done));
    return done.task();
}

// The mail client's start, then the cloud layer's readiness.
engine::Routine Ready(engine::TaskCompletion<BackendResult<void>> done) {
    BackendResult<void> started = co_await MailService::InitializeAsync();
    // A failed start is passed on unchanged, and the cloud layer is not asked.
    if (!started) {
        done.Complete(started);
        co_return;
    }
    done.Complete(co_await CloudDataClient::EnsureCloudReadyAsync());
}

engine::BackendTask<void> ReadyAsync() {
    return Run<BackendResult<void>>(Ready);
}

engine::Routine Initialize(engine::TaskCompletion<BackendResult<void>> done) {
    BackendResult<void> ready = co_await ReadyAsync();
    if (ready) {
        // A missing backend only leaves the id blank in the log line; the result stays the
        // readiness result.
        engine::Backend* backend = CloudBackend::Current();
        engine::Log::Info("[Mail] Init OK. PlayerId=", backend ? backend->PlayerId() : "");
    }
    done.Complete(ready);
}

// The parameters are taken by value because the coroutine outlives the function that started it;
// references would dangle after the first suspension.
engine::Routine CallServer(engine::TaskCompletion<BackendResult<std::string>> done,
                           std::string function, Json args, bool toSelf) {
    BackendResult<void> ready = co_await ReadyAsync();
    if (!ready) {
        // The error is wrapped again because readiness carries no value while this call promises a
        // string.
        done.Complete(BackendResult<std::string>(ready.error()));
        co_return;
    }
    engine::Backend* backend = CloudBackend::Current();
    // The player id is read only after readiness succeeded. Assigning to the existing key replaces
    // the empty text put there by GrantPersonalMail.
    if (toSelf) args["targetPlayerId"] = backend->PlayerId();
    BackendResult<Json> answer =
        co_await backend->CallModuleFunctionAsync(MailboxManager::kModule, function, args);
    if (!answer) {
        done.Complete(BackendResult<std::string>(answer.error()));
        co_return;
    }
    // The whole JSON value is serialized, so an answer that is the string ok arrives as four
    // characters, quotes included.
    done.Complete(BackendResult<std::string>(answer.value().dump()));
}

engine::Routine List(engine::TaskCompletion<std::vector<Json>> done) {
    std::vector<MailService::MailItem> inbox = co_await MailService::GetInboxAsync();
    std::vector<Json> views;
    views.reserve(inbox.size());
    for (const MailService::MailItem& mail : inbox)
        views.push_back(MailboxManager::ToDictionary(mail));
    done.Complete(std::move(views));
}

// Reduces the response to its ok flag; the reason for a refusal goes to the log only.
// ClaimMailAsync hands over the full response instead.
engine::Routine Claim(engine::TaskCompletion<bool> done, std::string mailId) {
    MailService::ClaimResponse response = co_await MailService::ClaimAsync(mailId);
    if (response.ok)
        engine::Log::Info("[Mail] Claimed: ", response.mailId);
    else
        engine::Log::Warning("[Mail] Claim failed: ", response.reason);
    done.Complete(response.ok);
}

}  // namespace

// Null when there is no runtime, no registry service yet, or no registered instance, so callers
// must check.
MailboxManager* MailboxManager::I() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    auto* registry = runtime ? runtime->TryService<MailboxRegistry>() : nullptr;
    return registry ? registry->instance.get() : nullptr;
}

void MailboxManager::SetI(MailboxManager* instance) {
    engine::Runtime::Current().Service<MailboxRegistry>().instance = instance;
}

void MailboxManager::Awake() {
    if (MailboxManager* registered = I(); registered && registered != this) {
        // Returning before SetI leaves the first instance registered.
        engine::Destroy(&gameObject());
        return;
    }
    SetI(this);
    engine::DontDestroyOnLoad(gameObject());
}

void MailboxManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; without the comparison it would
    // unregister the surviving instance.
    if (I() == this) SetI(nullptr);
}

engine::BackendTask<void> MailboxManager::InitializeAsync() {
    return Run<BackendResult<void>>(Initialize);
}

engine::BackendTask<std::string> MailboxManager::Admin_CreateGlobalMail(std::string subject,
                                                                        std::string body) {
    Json args = {{"subject", std::move(subject)}, {"body", std::move(body)}};
    return Run<BackendResult<std::string>>(
        [&](auto done) { return CallServer(done, kCreateGlobalMail, std::move(args), false); });
}

engine::BackendTask<std::string> MailboxManager::GrantPersonalMail(std::string subject,
                                                                   std::string body) {
    // The target goes first, as the server function lists it; it is filled in once signed in.
    Json args = {
        {"targetPlayerId", ""}, {"subject", std::move(subject)}, {"body", std::move(body)}};
    return Run<BackendResult<std::string>>(
        [&](auto done) { return CallServer(done, kGrantPersonalMail, std::move(args), true); });
}

engine::Task<int> MailboxManager::SyncGlobalMails() {
    return MailService::SyncGlobalMailsAsync();
}

engine::Task<std::vector<Json>> MailboxManager::ListMailbox() {
    return Run<std::vector<Json>>(List);
}

engine::Task<bool> MailboxManager::ClaimMail(std::string mailId) {
    return Run<bool>([&](auto done) { return Claim(done, std::move(mailId)); });
}

engine::Task<MailService::ClaimResponse> MailboxManager::ClaimMailAsync(const std::string& mailId) {
    return MailService::ClaimAsync(mailId);
}

engine::Task<std::vector<MailService::MailItem>> MailboxManager::GetInboxAsync() {
    return MailService::GetInboxAsync();
}

Json MailboxManager::ToDictionary(const MailService::MailItem& mail) {
    // Starting from an array makes a mail without attachments show [] rather than null.
    Json attachments = Json::array();
    for (const MailService::MailAttachment& attachment : mail.attachments)
        attachments.push_back({{"type", attachment.type}, {"amount", attachment.amount}});
    Json view = Json::object();
    view["mailId"] = mail.id;
    view["subject"] = mail.subject;
    view["body"] = mail.body;
    view["claimed"] = mail.claimed;
    view["createdAt"] = mail.createdAt;
    view["claimedAt"] = mail.claimedAt;
    view["expiresAt"] = mail.expiresAt;
    view["attachments"] = std::move(attachments);
    view["templateId"] = mail.templateId;
    return view;
}
