/*
 * Runs sample saves, loads and client-side merges against the backend of this run. Each public
 * operation creates a shared outcome, builds a steps routine that writes into it and hands both to
 * Launch, which runs them on this component and returns a task. Steps call one another and test
 * the outcome after each await, so the first failure ends the chain. The merge and force-save
 * steps neither initialize nor sign in, so EnsureReady belongs before them; the demo, the load by
 * keys and the delete do it themselves.
 */
#include "core/save/dormant/cloud_save_init.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "core/save/cloud_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

using engine::BackendErrorKind;
using engine::BackendResult;
using engine::Json;
using engine::Log;

namespace {

using Completion = engine::TaskCompletion<BackendResult<void>>;
using KeyTexts = std::map<std::string, std::string>;

BackendResult<void> Failure(BackendErrorKind kind, std::string message) {
    return BackendResult<void>::Failure(kind, std::move(message));
}

// Drops the value and keeps only success or the error, so that any typed result fits the shared
// outcome. The empty braces are a success.
template <class T>
BackendResult<void> StatusOf(const BackendResult<T>& result) {
    if (result) return {};
    return result.error();
}

// The store takes JSON texts; invalid UTF-8 in a sample becomes U+FFFD rather than throwing.
std::string Text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The JSON library counts unsigned values as integers too, hence the second test:
// 9223372036854775807 passes, 9223372036854775808 does not, and 1.0 fails at once as a
// floating-point number.
bool FitsInt64(const Json& value) {
    if (!value.is_number_integer()) return false;
    return !value.is_number_unsigned() ||
           value.get<uint64_t>() <= uint64_t(std::numeric_limits<int64_t>::max());
}

// Answers the caller's task exactly once: through the main-thread queue when the steps end,
// or at once with a failure when the routine is stopped first, so no caller waits forever.
class AnswerOnce {
  public:
    AnswerOnce(Completion completion, std::string operation)
        : completion_(std::move(completion)), operation_(std::move(operation)) {}
    ~AnswerOnce() {
        if (!sent_) {
            (void)completion_.Complete(Failure(BackendErrorKind::ServiceError,
                                               operation_ + " stopped before it finished"));
        }
    }
    // A copy would have a destructor of its own and could answer the same task a second time.
    AnswerOnce(const AnswerOnce&) = delete;
    AnswerOnce& operator=(const AnswerOnce&) = delete;

    void Send(BackendResult<void> result) {
        // Set before the answer is queued, so the destructor no longer sends its failure.
        sent_ = true;
        engine::Runtime::Current().Service<engine::MainThreadQueue>().CompleteLater(
            completion_, std::move(result));
    }

  private:
    Completion completion_;
    std::string operation_;
    bool sent_ = false;
};

// The answer object lives in this routine's frame. If the routine is destroyed while the steps are
// still being awaited, its destructor runs and the caller gets the failure.
engine::Routine Deliver(std::string operation, engine::Routine steps,
                        std::shared_ptr<BackendResult<void>> out, Completion completion) {
    AnswerOnce answer(std::move(completion), std::move(operation));
    co_await std::move(steps);
    // The outcome begins as a success, so steps that end without writing to it report success.
    answer.Send(*out);
}

// On null the failure is already in the outcome, so callers only have to leave.
engine::Backend* RequireBackend(const std::shared_ptr<BackendResult<void>>& out) {
    engine::Backend* backend = CloudBackend::Current();
    if (!backend) {
        *out = Failure(BackendErrorKind::NotInitialized,
                       "no backend is set (CloudBackend::Current() is null)");
    }
    return backend;
}

Json Reward(const char* type, int amount) {
    return Json::object({{"type", type}, {"amount", amount}});
}

// The expiry counts from the moment of this call: 30 gives a time thirty days from now.
Json Mail(const char* id, const char* title, Json rewards, int expiresInDays) {
    return Json::object({{"id", id},
                         {"title", title},
                         {"rewards", std::move(rewards)},
                         {"expiresAt", CloudSaveInit::NowIso(expiresInDays)}});
}

// The entries of a dictionary of texts, as a JSON object of strings.
Json ObjectOf(const std::map<std::string, std::string>& dictionary) {
    // Starting from an explicit object makes an empty dictionary come out as {} and not as null.
    Json object = Json::object();
    for (const auto& [key, value] : dictionary)
        object[key] = value;
    return object;
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) {
        if (!joined.empty()) joined += ", ";
        joined += key;
    }
    return joined;
}

}  // namespace

// ---- SerializableDict

std::map<std::string, std::string> CloudSaveInit::SerializableDict::ToDictionary() const {
    std::map<std::string, std::string> dictionary;
    // The two lists are paired by position and the surplus of the longer one is dropped: keys a,
    // b, c with values 1, 2 give a=1, b=2. For a repeated key the later pair wins.
    size_t count = std::min(keys.size(), values.size());
    for (size_t i = 0; i < count; ++i)
        dictionary[keys[i]] = values[i];
    return dictionary;
}

CloudSaveInit::SerializableDict CloudSaveInit::SerializableDict::ReadOrEmpty(
    std::string_view text) {
    SerializableDict dict;
    engine::Result<engine::JsonReadReport> read = engine::ReadRecord(text, dict);
    // A text that cannot be read, or one that leaves anything in the report, counts as empty as a
    // whole. A new object is returned because the read may already have filled part of this one.
    if (!read || !read.value().Clean()) return {};
    return dict;
}

// ---- time

std::string CloudSaveInit::NowIso(int offsetDays) {
    return IsoUtc(std::chrono::system_clock::now(), offsetDays);
}

// Adds whole 24-hour days and cuts to 100 ns. For example, 2024-05-01 09:30:05.123456789 with an
// offset of 1 gives "2024-05-02T09:30:05.1234567Z".
std::string CloudSaveInit::IsoUtc(std::chrono::system_clock::time_point now, int offsetDays) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;  // 100 ns
    auto ticks = std::chrono::floor<Ticks>(now + std::chrono::days(offsetDays));
    // Rounding down, not toward zero, keeps the time of day between 0 and 24 hours for moments
    // before 1970 as well.
    auto day = std::chrono::floor<std::chrono::days>(ticks);
    std::chrono::year_month_day date(day);
    std::chrono::hh_mm_ss<Ticks> clock(ticks - day);
    char text[40];
    // The fraction is padded to seven digits, so 5 ticks print as .0000005; without the padding
    // they would read as half a second.
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02d.%07" PRId64 "Z",
                  int(date.year()), unsigned(date.month()), unsigned(date.day()),
                  int(clock.hours().count()), int(clock.minutes().count()),
                  int(clock.seconds().count()), int64_t(clock.subseconds().count()));
    return text;
}

// ---- start

void CloudSaveInit::Start() {
    if (autoRunOnStart) StartRoutine(AutoRun());
}

// No caller holds a task for this run, so a failure is written to the log here. The demo steps ask
// for readiness again, which does nothing when the backend is already initialized and signed in.
engine::Routine CloudSaveInit::AutoRun() {
    auto out = std::make_shared<BackendResult<void>>();
    co_await EnsureReadySteps(out);
    if (out->ok()) co_await DemoSmokeSteps(out);
    if (!out->ok()) Log::Error("[CloudSave] Auto demo failed: ", out->error().message);
}

// ---- operations

engine::BackendTask<void> CloudSaveInit::Launch(const char* operation, engine::Routine steps,
                                                Outcome out) {
    Completion completion;
    // Taken now because the completion is moved away below.
    engine::BackendTask<void> task = completion.task();
    // The steps run as a routine of this component, so a dead or inactive object is answered with
    // an error instead of leaving the caller waiting. alive() is tested first, so a destroyed
    // component is not asked for its object.
    if (!alive() || !gameObject().activeInHierarchy()) {
        engine::Runtime::Current().Service<engine::MainThreadQueue>().CompleteLater(
            completion,
            Failure(BackendErrorKind::ServiceError,
                    std::string(operation) + ": the panel's object is inactive or destroyed"));
        return task;
    }
    StartRoutine(Deliver(operation, std::move(steps), std::move(out), std::move(completion)));
    return task;
}

engine::BackendTask<void> CloudSaveInit::InitializeAndSignInAsync() {
    // The steps write to this outcome and Deliver reads it when they end. It is copied into both
    // calls below; moving it into Launch could empty it before the steps take their copy, since
    // the order of arguments is unspecified.
    auto out = std::make_shared<BackendResult<void>>();
    return Launch("InitializeAndSignInAsync", EnsureReadySteps(out), out);
}

// Runs the same steps as InitializeAndSignInAsync; only the operation name in failure messages
// differs.
engine::BackendTask<void> CloudSaveInit::EnsureReady() {
    auto out = std::make_shared<BackendResult<void>>();
    return Launch("EnsureReady", EnsureReadySteps(out), out);
}

engine::BackendTask<void> CloudSaveInit::DemoSmokeAsync() {
    auto out = std::make_shared<BackendResult<void>>();
    return Launch("DemoSmokeAsync", DemoSmokeSteps(out), out);
}

engine::BackendTask<void> CloudSaveInit::Save_Primitives_MergeAsync() {
    auto out = std::make_shared<BackendResult<void>>();
    return Launch("Save_Primitives_MergeAsync", PrimitivesMergeSteps(out), out);
}

engine::BackendTask<void> CloudSaveInit::Save_Nested_ForceAsync() {
    auto out = std::make_shared<BackendResult<void>>();
    return Launch("Save_Nested_ForceAsync", NestedForceSteps(out), out);
}

engine::BackendTask<void> CloudSaveInit::Save_Array_ForceAsync() {
    auto out = std::make_shared<BackendResult<void>>();
    return Launch("Save_Array_ForceAsync", ArrayForceSteps(out), out);
}

engine::BackendTask<void> CloudSaveInit::Save_PartialMergeAsync() {
    auto out = std::make_shared<BackendResult<void>>();
    return Launch("Save_PartialMergeAsync", PartialMergeSteps(out), out);
}

engine::BackendTask<void> CloudSaveInit::Load_SelectedKeysAsync(std::vector<std::string> keys) {
    // The keys are moved into the steps, which own them across every wait.
    auto out = std::make_shared<BackendResult<void>>();
    return Launch("Load_SelectedKeysAsync", LoadSelectedSteps(out, std::move(keys)), out);
}

engine::BackendTask<void> CloudSaveInit::DeleteKeysAsync(std::vector<std::string> keys) {
    auto out = std::make_shared<BackendResult<void>>();
    return Launch("DeleteKeysAsync", DeleteKeysSteps(out, std::move(keys)), out);
}

// ---- steps

engine::Routine CloudSaveInit::SaveSteps(Outcome out, KeyTexts values) {
    // Whatever the outcome held before is replaced, either by the missing-backend failure or by
    // the result of the save.
    engine::Backend* backend = RequireBackend(out);
    if (!backend) co_return;
    *out = co_await backend->SaveAsync(std::move(values));
}

engine::Routine CloudSaveInit::LoadSteps(Outcome out, std::set<std::string> keys,
                                         std::shared_ptr<KeyTexts> loaded) {
    engine::Backend* backend = RequireBackend(out);
    if (!backend) co_return;
    BackendResult<KeyTexts> answer = co_await backend->LoadAsync(std::move(keys));
    *out = StatusOf(answer);
    // Filled only on success; after a failure the caller's map is as it was. The status is read
    // before the value is moved out.
    if (answer) *loaded = std::move(answer).value();
}

// Needs an outcome that is a success on entry: when the backend is initialized and signed in
// already, nothing is written to it and the callers' test sees the old value.
engine::Routine CloudSaveInit::EnsureReadySteps(Outcome out) {
    engine::Backend* backend = RequireBackend(out);
    if (!backend) co_return;
    if (backend->State() != engine::BackendState::Initialized) {
        *out = co_await backend->InitializeAsync();
        if (!out->ok()) co_return;
    }
    if (!backend->IsSignedIn()) {
        BackendResult<std::string> signedIn = co_await backend->SignInAnonymouslyAsync();
        *out = StatusOf(signedIn);
        if (!signedIn) co_return;
        Log::Info("[CloudSave] Signed in anonymously / PlayerId=", signedIn.value(),
                  " / Profile=", kProfileName);
    }
}

engine::Routine CloudSaveInit::DemoSmokeSteps(Outcome out) {
    co_await EnsureReadySteps(out);
    if (!out->ok()) co_return;

    // Braced lists are built outside the co_await: GCC 12 miscompiles them inside it.
    KeyTexts demo = {{"testKey", Text("testValue")},
                     {"demoTimeUtc", Text(NowIso(0))},
                     {"profile", Text(Json::object({{"level", 1}, {"gold", 100}}))}};
    co_await SaveSteps(out, std::move(demo));
    if (!out->ok()) co_return;
    Log::Info("[CloudSave] Demo saved: testKey/testTime/profile");

    // Shared with the load steps, which fill it from their own frame while this routine waits.
    auto loaded = std::make_shared<KeyTexts>();
    std::set<std::string> demoKeys = {"testKey", "demoTimeUtc", "profile"};
    co_await LoadSteps(out, std::move(demoKeys), loaded);
    if (!out->ok()) co_return;
    for (const auto& [key, text] : *loaded)
        Log::Info("[CloudSave] Demo loaded ", key, ": ", text);

    // Read again because the backend may have been replaced or removed during the waits; the log
    // line copes with null.
    engine::Backend* backend = CloudBackend::Current();
    Log::Info("[CloudSave] PlayerId=", backend ? backend->PlayerId() : std::string(),
              ", IsSignedIn=", backend && backend->IsSignedIn() ? "true" : "false");
}

engine::Routine CloudSaveInit::PrimitivesMergeSteps(Outcome out) {
    auto loaded = std::make_shared<KeyTexts>();
    std::set<std::string> keys = {"hello", "numberSample", "boolSample"};
    co_await LoadSteps(out, std::move(keys), loaded);
    if (!out->ok()) co_return;

    // The merge happens here, on the client: what the store holds and reads as the right kind
    // is the base, and the sample values go over it.
    Json merged = Json::object();
    for (const auto& [key, text] : *loaded) {
        engine::Result<Json> parsed = engine::ParseJson(text);
        // An entry that is not valid JSON is left out of the base, so it does not stop the merge.
        if (!parsed) continue;
        const Json& value = parsed.value();
        bool keep = (key == "hello" && value.is_string()) ||
                    (key == "numberSample" && FitsInt64(value)) ||
                    (key == "boolSample" && value.is_boolean());
        if (keep) merged[key] = value;
    }
    // These assignments cover every key the filter lets through, so the samples are what gets
    // saved whatever was loaded. A failed load still prevents the save.
    merged["hello"] = "world";
    merged["numberSample"] = int64_t(123);
    merged["boolSample"] = true;

    KeyTexts values;
    // Each top-level key becomes a store entry of its own, holding JSON text: hello is stored as
    // "world" with its quotes.
    for (const auto& [key, value] : merged.items())
        values[key] = Text(value);
    co_await SaveSteps(out, std::move(values));
    if (!out->ok()) co_return;
    Log::Info("[CloudSave] Save_Primitives_MergeAsync done (client-merged)");
}

engine::Routine CloudSaveInit::NestedForceSteps(Outcome out) {
    // Nothing is loaded first. Both texts are built in full here, so fields of an earlier profile
    // or currencies entry are not carried over.
    Json profile =
        Json::object({{"level", 10}, {"exp", 23456}, {"gold", 9999}, {"lastLoginAt", NowIso(0)}});
    Json currencies = Json::object({{"gem", 250}, {"energy", 80}});
    KeyTexts values = {{"profile", Text(profile)}, {"currencies", Text(currencies)}};
    co_await SaveSteps(out, std::move(values));
    if (!out->ok()) co_return;
    Log::Info("[CloudSave] Save_Nested_ForceAsync done");
}

engine::Routine CloudSaveInit::ArrayForceSteps(Outcome out) {
    // The whole mailbox is one entry, an array of two mails, so saving it writes both together.
    Json mailbox =
        Json::array({Mail("mail_1001", "사전예약 보상",
                          Json::array({Reward("gold", 1000), Reward("gem", 50)}), 30),
                     Mail("mail_1002", "점검 보상", Json::array({Reward("energy", 20)}), 7)});
    KeyTexts values = {{"mailbox", Text(mailbox)}};
    co_await SaveSteps(out, std::move(values));
    if (!out->ok()) co_return;
    Log::Info("[CloudSave] Save_Array_ForceAsync done");
}

engine::Routine CloudSaveInit::PartialMergeSteps(Outcome out) {
    auto loaded = std::make_shared<KeyTexts>();
    std::set<std::string> keys = {"currencies", "profile"};
    co_await LoadSteps(out, std::move(keys), loaded);
    if (!out->ok()) co_return;

    // A key that was not loaded gives an empty dictionary, so the first merge works on an empty
    // store too.
    auto stored = [&](const char* key) -> std::map<std::string, std::string> {
        auto it = loaded->find(key);
        return it == loaded->end() ? std::map<std::string, std::string>()
                                   : SerializableDict::ReadOrEmpty(it->second).ToDictionary();
    };
    // The entries read stay texts; the one set here is a number.
    Json currencies = ObjectOf(stored("currencies"));
    // Stored keys gem, energy with values "250", "80" become gem 300 as a number and energy "80"
    // still as a text.
    currencies["gem"] = 300;
    Json profile = ObjectOf(stored("profile"));
    profile["level"] = 11;

    KeyTexts values = {{"currencies", Text(currencies)}, {"profile", Text(profile)}};
    co_await SaveSteps(out, std::move(values));
    if (!out->ok()) co_return;
    Log::Info("[CloudSave] Save_PartialMergeAsync done (client-merged)");
}

engine::Routine CloudSaveInit::LoadSelectedSteps(Outcome out, std::vector<std::string> keys) {
    co_await EnsureReadySteps(out);
    if (!out->ok()) co_return;
    // Tested only after the sign-in, so an empty list still makes the backend ready. It ends with
    // a warning and a successful outcome.
    if (keys.empty()) {
        Log::Warning("[CloudSave] Load_SelectedKeysAsync: no keys provided");
        co_return;
    }
    auto loaded = std::make_shared<KeyTexts>();
    // The set removes repeated keys: a, b, a asks for a and b.
    co_await LoadSteps(out, std::set<std::string>(keys.begin(), keys.end()), loaded);
    if (!out->ok()) co_return;
    for (const auto& [key, text] : *loaded)
        Log::Info("[CloudSave] Loaded ", key, ": ", text);
}

// The outcome is that of the readiness steps alone, so the task succeeds once the backend is
// ready, and only the log tells that the keys are still stored.
engine::Routine CloudSaveInit::DeleteKeysSteps(Outcome out, std::vector<std::string> keys) {
    co_await EnsureReadySteps(out);
    if (!out->ok()) co_return;
    Log::Warning("[CloudSave] DeleteKeysAsync(", Joined(keys),
                 "): the cloud save client cannot delete keys; force-save the data without "
                 "them instead. Nothing was deleted.");
}
