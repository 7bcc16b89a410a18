#pragma once

#include <string>
#include <vector>

#include "online/notices/notice_data.h"

// A local editing store of notice records, the form an operator writes and publishes
// (`tessera server notices publish FILE`): {"notices": [...], "lastSyncDate": "...",
// "version": 1}. Nothing in the game reads or fills it. Ids compare exactly.
class NoticeDataStorage {
  public:
    static constexpr const char* kDefaultAssetName = "NoticeDataStorage";

    std::vector<NoticeData> notices;
    std::string lastSyncDate;
    int version = 1;

    TESSERA_FIELDS(notices, lastSyncDate, version)

    const std::vector<NoticeData>& Notices() const { return notices; }
    const std::string& LastSyncDate() const { return lastSyncDate; }
    int Version() const { return version; }

    // Null notices do not exist here; a repeated id is refused with a warning.
    void AddNotice(const NoticeData& notice);
    // Replaces the first entry with that id; false (with a warning) when there is none.
    bool UpdateNotice(const std::string& noticeId, const NoticeData& notice);
    // Removes every entry with that id; true when one was removed.
    bool RemoveNotice(const std::string& noticeId);
    // The first entry with that id, or null.
    const NoticeData* GetNotice(const std::string& noticeId) const;
    void ClearAll() { notices.clear(); }
    void ReplaceAll(const std::vector<NoticeData>& serverNotices);
    // lastSyncDate = the device's local time now, "yyyy-MM-dd HH:mm:ss".
    void UpdateSyncDate();
    void MarkDirty() {}
};
