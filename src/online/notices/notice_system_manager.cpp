/*
 * Feeds notices from the backend to a NoticeView one by one. A check waits for the save and for
 * the view, fetches, filters the reply into noticeQueue_ and calls TryShowNext. From there the
 * view's two callbacks drive the loop: each clears the current notice and calls TryShowNext again.
 * isShowing_ and currentNotice_ are set and cleared together, and nothing is taken from the queue
 * while the flag is on.
 */
#include "online/notices/notice_system_manager.h"

#include <algorithm>
#include <utility>

#include "core/save/cloud_backend.h"
#include "core/save/cloud_data_client.h"
#include "core/save/game_cloud_save_adapter.h"
#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/util/log.h"

using engine::Log;

namespace {

// Attempts times kWaitStep gives the longest wait: 100 * 0.1 s is about 10 s for the save, 50 *
// 0.1 s about 5 s for the view and for the canvas.
constexpr int kSaveWaitAttempts = 100;
constexpr int kViewWaitAttempts = 50;
constexpr int kCanvasWaitAttempts = 50;
constexpr float kWaitStep = 0.1f;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

NoticeView* AnyActiveView() {
    return engine::FindFirstObjectByType<NoticeView>(engine::FindInactive::Exclude);
}

// The popup canvas's object, when one is registered.
engine::GameObject* PopupCanvasObject() {
    auto* canvas = dynamic_cast<engine::Component*>(Neighbour<IPopupCanvasManager>());
    return canvas ? &canvas->gameObject() : nullptr;
}

// Falls back to "ko" when there is no runtime, no localization service or no selected code, so the
// server call gets a non-empty language.
std::string SelectedLanguage() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    auto* localization = runtime ? runtime->TryService<engine::Localization>() : nullptr;
    std::string code = localization ? localization->selectedCode() : std::string();
    return code.empty() ? std::string("ko") : code;
}

}  // namespace

void NoticeSystemManager::OnSingletonAwake() {
    // Provided before the search starts, so a check can be asked for while the view is still being
    // looked for; the check does its own waiting.
    GameServices::Current().Provide<INoticeSystemManager>(*this, *this);
    StartRoutine(FindNoticeViewDelayed());
}

void NoticeSystemManager::OnSingletonDestroy() {
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent())
        if (auto* services = runtime->TryService<GameServices>())
            services->Withdraw<INoticeSystemManager>(*this);
}

void NoticeSystemManager::CheckAndShowNotices() {
    Log::Info("[NoticeSystemManager] CheckAndShowNotices() called.");
    StartRoutine(CheckAndShowNoticesCoroutine());
}

// Queues without date, don't-show or settings tests. With no view yet, or another notice on
// screen, the entry waits for a later TryShowNext.
void NoticeSystemManager::ShowNotice(const NoticeData& data) {
    noticeQueue_.push_back(data);
    TryShowNext();
}

void NoticeSystemManager::CloseCurrentNotice() {
    // Only starts the view's fade out. isShowing_ stays true until OnNoticeClosed is called at its
    // end.
    if (noticeView && isShowing_) noticeView->Close();
}

void NoticeSystemManager::ShowEmptyView() {
    if (NoticeView* view = noticeView.get()) view->ShowEmpty();
}

engine::Routine NoticeSystemManager::CheckAndShowNoticesCoroutine() {
    Log::Info("[NoticeSystemManager] Starting notice check. useServerNotices=",
              TrueFalse(useServerNotices));
    // The save must settle before the switch and the don't-show ids are read. Both waits also
    // return after a timeout, so later steps test the save and the view again.
    co_await WaitForSaveInitialization();
    co_await WaitForNoticeView();
    Log::Info("[NoticeSystemManager] NoticeView found.");
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    // A save that is missing or not loaded counts as switched on: only a loaded isNoticeOn=false
    // stops the fetch.
    bool switchedOff = save && save->IsInitialized() && save->Meta() && !save->Meta()->isNoticeOn;
    if (!useServerNotices) {
        Log::Warning("[NoticeSystemManager] useServerNotices is false. No notices will be shown.");
        ShowEmptyView();
    } else if (switchedOff) {
        Log::Info(
            "[NoticeSystemManager] Notices are switched off in the settings (isNoticeOn=false). "
            "Nothing is fetched.");
        ShowEmptyView();
    } else {
        co_await FetchNoticesFromServer();
    }
    Log::Info("[NoticeSystemManager] Queue count: ", noticeQueue_.size(),
              ", isShowing: ", TrueFalse(isShowing_));
    // Runs after each branch, also those that fetched nothing, so notices queued through
    // ShowNotice before the view was found get their turn.
    TryShowNext();
}

engine::Routine NoticeSystemManager::WaitForSaveInitialization() {
    // Tests first and waits after, so a loaded save with no pull running costs no delay. Loading
    // and pull share the attempts: 3 s of loading leaves about 7 s for the pull.
    for (int attempt = 0;; ++attempt) {
        if (attempt >= kSaveWaitAttempts) {
            Log::Warning(
                "[NoticeSystemManager] WaitForSaveInitialization timed out. Proceeding without "
                "save data.");
            co_return;
        }
        SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
        if (save && save->IsInitialized()) {
            // Only a pull asked for in this launch is worth waiting for.
            GameCloudSaveAdapter* cloud = GameCloudSaveAdapter::Instance();
            bool pullRunning = cloud && cloud->IsPullStarted() && !cloud->IsPullCompleted();
            if (!pullRunning) {
                co_return;
            }
            Log::Info("[NoticeSystemManager] Waiting for the cloud pull to finish... (attempt ",
                      attempt + 1, "/", kSaveWaitAttempts, ")");
        }
        co_await engine::WaitForSecondsRealtime(kWaitStep);
    }
}

engine::Routine NoticeSystemManager::WaitForNoticeView() {
    // The view is tested before the attempt count, so one found by the search after the 50th wait
    // is still accepted.
    for (int attempt = 0;;) {
        if (noticeView) co_return;
        if (attempt >= kViewWaitAttempts) {
            Log::Error(
                "[NoticeSystemManager] NoticeView not found after waiting! Cannot show notices.");
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(kWaitStep);
        if (!noticeView) {
            // With a canvas registered only its "NoticePopups" child counts; the scene-wide search
            // is for the case without one.
            if (engine::GameObject* canvas = PopupCanvasObject()) {
                if (engine::GameObject* popups = canvas->FindChild("NoticePopups"))
                    noticeView = popups->GetComponent<NoticeView>();
            } else {
                noticeView = AnyActiveView();
            }
        }
        ++attempt;
    }
}

engine::Routine NoticeSystemManager::FindNoticeViewDelayed() {
    if (NoticeView* view = noticeView.get(); view && view->gameObject().activeInHierarchy()) {
        Log::Info("[NoticeSystemManager] NoticeView already found and valid, reusing.");
        co_return;
    }
    engine::GameObject* canvas = nullptr;
    for (int attempt = 0; attempt < kCanvasWaitAttempts; ++attempt) {
        canvas = PopupCanvasObject();
        if (canvas) break;
        co_await engine::WaitForSecondsRealtime(kWaitStep);
    }
    if (!canvas) {
        Log::Info(
            "[NoticeSystemManager] PopupCanvasManager not found. Trying to find NoticeView "
            "directly...");
        noticeView = AnyActiveView();
        if (noticeView)
            Log::Info("[NoticeSystemManager] NoticeView found on ",
                      noticeView->gameObject().name());
        co_return;
    }
    // Gives the canvas one more frame before its children are searched. It is looked up again
    // afterwards, because the pointer from before the suspension may no longer be valid.
    co_await engine::NextFrame();
    canvas = PopupCanvasObject();
    engine::GameObject* popups = canvas ? canvas->FindChild("NoticePopups") : nullptr;
    if (popups) {
        noticeView = popups->GetComponent<NoticeView>();
        if (noticeView)
            Log::Info("[NoticeSystemManager] Found NoticePopups in PopupCanvas.");
        else
            Log::Warning("[NoticeSystemManager] The NoticePopups object has no NoticeView.");
        co_return;
    }
    noticeView = AnyActiveView();
    if (noticeView)
        Log::Info("[NoticeSystemManager] NoticeView found on ", noticeView->gameObject().name());
    else
        Log::Error(
            "[NoticeSystemManager] NoticePopups not found in PopupCanvas! Please add "
            "NoticePopups to PopupCanvas in Game scene.");
}

engine::Routine NoticeSystemManager::FetchNoticesFromServer() {
    engine::Backend* backend = CloudBackend::Current();
    if (!backend || backend->State() == engine::BackendState::Uninitialized) {
        Log::Error(
            "[NoticeSystemManager] The backend services are not initialized. Notices cannot be "
            "fetched.");
        ShowEmptyView();
        co_return;
    }
    Log::Info("[NoticeSystemManager] Fetching notices from server. Module: ", serverFunctionModule,
              ", Endpoint: ", serverFunctionName);
    std::optional<NoticeList> notices = co_await FetchNoticesAsync(
        engine::Application::platformName(), engine::Application::version(), SelectedLanguage());
    Log::Info("[NoticeSystemManager] Fetch finished with ",
              notices ? std::to_string(notices->size()) : std::string("no"), " notices.");
    // No value means a failed call, an empty list a reply without notices. Both end in
    // ShowEmptyView and differ only in the log.
    if (notices && !notices->empty()) {
        Log::Info("[NoticeSystemManager] Successfully fetched ", notices->size(),
                  " notices from server.");
        ProcessNotices(*notices);
        co_return;
    }
    Log::Warning("[NoticeSystemManager] Server returned ", notices ? "empty list" : "null",
                 ". No notices available.");
    ShowEmptyView();
}

// Bridges a routine to an awaitable task: the copy of done inside FetchSteps completes the task
// returned here. The strings move into the routine, so nothing refers to the caller's arguments
// later.
engine::Task<std::optional<NoticeSystemManager::NoticeList>> NoticeSystemManager::FetchNoticesAsync(
    std::string platform, std::string version, std::string language) {
    engine::TaskCompletion<std::optional<NoticeList>> done;
    StartRoutine(FetchSteps(done, std::move(platform), std::move(version), std::move(language)));
    return done.task();
}

// Each way out completes done once. A new early co_return without a Complete would leave the
// awaiting caller suspended.
engine::Routine NoticeSystemManager::FetchSteps(
    engine::TaskCompletion<std::optional<NoticeList>> done, std::string platform,
    std::string version, std::string language) {
    auto fail = [&](const engine::BackendError& error) {
        Log::Error("[NoticeSystemManager] Exception in FetchNoticesAsync: ",
                   engine::ToString(error.kind));
        Log::Error("[NoticeSystemManager] Message: ", error.message);
        done.Complete(std::nullopt);
    };
    engine::Json args = engine::Json::object();
    args["platform"] = platform;
    args["version"] = version;
    args["language"] = language;
    Log::Info("[NoticeSystemManager] Calling ", serverFunctionModule, ".", serverFunctionName,
              " platform=", platform, ", version=", version, ", language=", language);
    // Notices are for signed-in players: the cloud layer gets the backend ready first.
    engine::BackendResult<void> ready = co_await CloudDataClient::EnsureCloudReadyAsync();
    if (!ready) {
        fail(ready.error());
        co_return;
    }
    engine::Backend* backend = CloudBackend::Current();
    if (!backend) {
        fail({engine::BackendErrorKind::NotInitialized, "no backend in this run"});
        co_return;
    }
    engine::BackendResult<engine::Json> answer =
        co_await backend->CallModuleFunctionAsync(serverFunctionModule, serverFunctionName, args);
    if (!answer) {
        fail(answer.error());
        co_return;
    }
    NoticeReadResult read = ReadNoticeReply(answer.value());
    for (const std::string& warning : read.warnings)
        Log::Warning("[NoticeSystemManager] ", warning);
    Log::Info("[NoticeSystemManager] Response received: True, notices: ",
              read.listMissing ? std::string("null") : std::to_string(read.notices.size()));
    // A reply without a list is not a failure: it completes with an empty list, while no value is
    // kept for calls that went wrong.
    if (read.listMissing) {
        Log::Warning("[NoticeSystemManager] The server returned a null or empty notice list.");
        done.Complete(NoticeList{});
        co_return;
    }
    for (const NoticeData& notice : read.notices)
        Log::Info("[NoticeSystemManager] Notice from server: ID=", notice.noticeId,
                  ", Title=", notice.titleKey, ", StartDate=", notice.startDate,
                  ", EndDate=", notice.endDate);
    done.Complete(std::move(read.notices));
}

void NoticeSystemManager::ProcessNotices(const NoticeList& notices) {
    // An empty list leaves the queue as it is. So does a missing meta save, since the don't-show
    // ids cannot be tested without it.
    if (notices.empty()) return;
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    MetaSave* meta = save ? save->Meta() : nullptr;
    if (!meta) return;
    std::vector<std::string>& hidden = meta->dontShowNoticeIds;
    auto listed = [&](const std::string& id) {
        return std::find(hidden.begin(), hidden.end(), id) != hidden.end();
    };

    // An id leaves the don't-show list once the server sends its notice outside its dates,
    // so a notice that comes back later shows again.
    std::vector<bool> active;
    // IsActive is asked once per notice, so both loops below work on the same answer even if a
    // date passes between them.
    active.reserve(notices.size());
    for (const NoticeData& notice : notices)
        active.push_back(notice.IsActive());
    bool removed = false;
    for (size_t i = 0; i < notices.size(); ++i) {
        // The listed test also covers an id sent twice: the first pass erases it, the second finds
        // it gone and skips, so erase is not handed end().
        if (active[i] || !listed(notices[i].noticeId)) continue;
        hidden.erase(std::find(hidden.begin(), hidden.end(), notices[i].noticeId));
        removed = true;
    }
    if (removed) save->SaveCheckpoint(SaveMode::MetaOnly, false);

    NoticeList kept;
    // With B and C hidden and a reply of A active, B outside its dates and C active: B has left
    // the hidden list but is dropped for its dates, C is dropped as hidden, and only A is kept.
    for (size_t i = 0; i < notices.size(); ++i)
        if (active[i] && !listed(notices[i].noticeId)) kept.push_back(notices[i]);
    SortNoticesForDisplay(kept);
    // Replaces the whole queue, so a repeated check does not double its entries; those waiting
    // from ShowNotice go too. The notice on screen lives in currentNotice_ and is untouched.
    noticeQueue_.assign(kept.begin(), kept.end());
}

void NoticeSystemManager::TryShowNext() {
    if (isShowing_ || noticeQueue_.empty() || !noticeView) return;
    NoticeData next = std::move(noticeQueue_.front());
    noticeQueue_.pop_front();
    ShowNoticeInternal(std::move(next));
}

void NoticeSystemManager::ShowNoticeInternal(NoticeData notice) {
    NoticeView* view = noticeView.get();
    if (!view) return;
    float duration = notice.autoCloseDuration;
    // A negative time means the default, 0 means no auto-close: with a default of 5, -1 becomes 5,
    // 3 stays 3 and 0 stays 0.
    if (duration < 0) duration = defaultAutoCloseDuration;
    if (duration > 0) notice.autoCloseDuration = duration;
    // Set before Show, since the callbacks handed over ignore an answer while currentNotice_ is
    // empty.
    currentNotice_ = notice;
    isShowing_ = true;
    if (!view->Show(
            notice, [this] { OnNoticeClosed(); }, [this] { OnNoticeDontShow(); })) {
        // No answer will come from a view that could not show it: waiting would block every
        // later notice for good.
        Log::Error("[NoticeSystemManager] The NoticeView could not show notice '", notice.noticeId,
                   "'. Back to idle.");
        // The notice has already left the queue and is not put back; the next one waits for
        // another TryShowNext.
        currentNotice_.reset();
        isShowing_ = false;
    }
}

void NoticeSystemManager::OnNoticeClosed() {
    // The close button, a background click, the auto-close timer and CloseCurrentNotice all arrive
    // here. The test drops a second answer for the same notice.
    if (!currentNotice_) return;
    Log::Info("[NoticeSystemManager] Notice closed (Close button): ", currentNotice_->noticeId);
    currentNotice_.reset();
    isShowing_ = false;
    TryShowNext();
}

void NoticeSystemManager::OnNoticeDontShow() {
    if (!currentNotice_) return;
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    MetaSave* meta = save ? save->Meta() : nullptr;
    // Without a meta save the choice is not stored, but the notice still ends and the queue moves
    // on.
    if (!meta) {
        Log::Error("[NoticeSystemManager] OnNoticeDontShow: Meta is null!");
    } else {
        // A reference into currentNotice_, so the reset has to stay below the last use of id.
        const std::string& id = currentNotice_->noticeId;
        std::vector<std::string>& hidden = meta->dontShowNoticeIds;
        // An empty id is not stored, as it would match every notice without one. Duplicates are
        // kept out, so ProcessNotices can clear an id with a single erase.
        if (!id.empty() && std::find(hidden.begin(), hidden.end(), id) == hidden.end()) {
            hidden.push_back(id);
            Log::Info("[NoticeSystemManager] Notice hidden for good (Don't show): ", id);
            save->SaveCheckpoint(SaveMode::MetaOnly, true);
            // The upload runs in its own routine after the checkpoint, so the next notice does not
            // wait for the network.
            if (GameCloudSaveAdapter::Instance()) StartRoutine(WaitForCloudUpload());
        }
    }
    currentNotice_.reset();
    isShowing_ = false;
    TryShowNext();
}

engine::Routine NoticeSystemManager::WaitForCloudUpload() {
    GameCloudSaveAdapter* cloud = GameCloudSaveAdapter::Instance();
    if (!cloud) co_return;
    engine::BackendResult<void> uploaded = co_await cloud->FlushNowAsync();
    // A failure is only logged; the id stays in the don't-show list.
    if (!uploaded)
        Log::Error("[NoticeSystemManager] Cloud upload failed: ", uploaded.error().message);
}
