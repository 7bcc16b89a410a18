/*
 * Keeps notices in a plain vector and finds them by a linear search on their id. Of the operations
 * here, only ReplaceAll renews the sync date by itself; after adding, updating or removing, the
 * caller has to call UpdateSyncDate if the date should move.
 */
#include "online/notices/notice_data_storage.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"

using engine::Log;

void NoticeDataStorage::AddNotice(const NoticeData& notice) {
    if (GetNotice(notice.noticeId)) {
        Log::Warning("[NoticeDataStorage] Notice with ID '", notice.noticeId,
                     "' already exists. Use UpdateNotice instead.");
        return;
    }
    notices.push_back(notice);
}

bool NoticeDataStorage::UpdateNotice(const std::string& noticeId, const NoticeData& notice) {
    auto it = std::find_if(notices.begin(), notices.end(),
                           [&](const NoticeData& n) { return n.noticeId == noticeId; });
    if (it == notices.end()) {
        Log::Warning("[NoticeDataStorage] Notice with ID '", noticeId, "' not found.");
        return false;
    }
    *it = notice;
    return true;
}

bool NoticeDataStorage::RemoveNotice(const std::string& noticeId) {
    return std::erase_if(notices, [&](const NoticeData& n) { return n.noticeId == noticeId; }) > 0;
}

// The pointer leads into the vector, so adding, removing or replacing notices can invalidate it;
// use it before the next change.
const NoticeData* NoticeDataStorage::GetNotice(const std::string& noticeId) const {
    for (const NoticeData& notice : notices)
        if (notice.noticeId == noticeId) return &notice;
    return nullptr;
}

// Takes the list as given, without AddNotice's check for repeated ids.
void NoticeDataStorage::ReplaceAll(const std::vector<NoticeData>& serverNotices) {
    notices = serverNotices;
    UpdateSyncDate();
}

// Picks its clock as NoticeData::IsActive does, so both follow the same local time.
void NoticeDataStorage::UpdateSyncDate() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    auto* services = runtime ? runtime->TryService<engine::OnlineServices>() : nullptr;
    NoticeData::LocalTime now =
        services ? services->clock().LocalNow() : engine::SystemClock().LocalNow();
    lastSyncDate = NoticeData::FormatLocalDateTime(now);
}
