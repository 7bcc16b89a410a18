#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/util/json_record.h"
#include "online/notices/notice_data.h"
#include "online/notices/notice_view.h"

// Shows the server's current notices in a fresh lobby, one at a time: once the save is
// loaded (and a cloud pull of this launch has finished), it asks the server function
// "NoticeModule"/"GetNotices" for them, drops those outside their dates and those the player
// chose not to see again, sorts the rest by priority and hands them to the notice view in
// turn. The don't-show answer stores the id in MetaSave.dontShowNoticeIds, written at once
// and uploaded.
//
// With the settings' notice switch (MetaSave.isNoticeOn) off, a check fetches nothing.
class NoticeSystemManager : public Singleton<NoticeSystemManager>, public INoticeSystemManager {
  public:
    using NoticeList = std::vector<NoticeData>;

    // The reply of the server function: {"notices": [...]}.
    struct NoticeResponse {
        NoticeList notices;
    };

    bool debugMode = false;
    float defaultAutoCloseDuration = 5;
    std::string serverFunctionModule = "NoticeModule";
    std::string serverFunctionName = "GetNotices";
    bool useServerNotices = true;

    TESSERA_FIELDS(debugMode, defaultAutoCloseDuration, serverFunctionModule, serverFunctionName,
                   useServerNotices)

    engine::Ref<NoticeView> noticeView;

    NoticeSystemManager() { autoCreateIfMissing = false; }

    void CheckAndShowNotices() override;
    void ShowNotice(const NoticeData& data);
    void CloseCurrentNotice();
    bool HasActiveNotice() const { return isShowing_ && currentNotice_.has_value(); }
    void SetDebugMode(bool enabled) { debugMode = enabled; }

    // The notices for the caller; none (after the error lines) when the call failed.
    engine::Task<std::optional<NoticeList>> FetchNoticesAsync(std::string platform,
                                                              std::string version,
                                                              std::string language);
    void ProcessNotices(const NoticeList& notices);
    void TryShowNext();

    const std::deque<NoticeData>& noticeQueue() const { return noticeQueue_; }
    const std::optional<NoticeData>& currentNotice() const { return currentNotice_; }
    bool isShowing() const { return isShowing_; }

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    void ShowNoticeInternal(NoticeData notice);
    void OnNoticeClosed();
    void OnNoticeDontShow();
    void ShowEmptyView();

    engine::Routine CheckAndShowNoticesCoroutine();
    engine::Routine WaitForSaveInitialization();
    engine::Routine WaitForNoticeView();
    engine::Routine FetchNoticesFromServer();
    engine::Routine FindNoticeViewDelayed();
    engine::Routine WaitForCloudUpload();
    engine::Routine FetchSteps(engine::TaskCompletion<std::optional<NoticeList>> done,
                               std::string platform, std::string version, std::string language);

    std::deque<NoticeData> noticeQueue_;
    std::optional<NoticeData> currentNotice_;
    bool isShowing_ = false;
};
