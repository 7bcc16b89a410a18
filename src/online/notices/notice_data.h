#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/json_record.h"
#include "engine/util/result.h"

// One server notice. The server sends it as a JSON object whose keys are the field names;
// a key that is missing keeps the default. Empty texts stand for "none".
//
// Dates are "YYYY;MM;DD;HH;mm" wall-clock times of the device's own zone, compared with its
// local time; hour 24 is that minute of hour 0 of the next day.
struct NoticeData {
    std::string noticeId;
    std::string titleKey;
    std::string contentKey;
    std::string startDate;
    std::string endDate;
    int priority = 0;
    // Negative: the manager's default; 0: only the player closes it.
    float autoCloseDuration = -1;
    std::string iconUrl;

    TESSERA_FIELDS(noticeId, titleKey, contentKey, startDate, endDate, priority, autoCloseDuration,
                   iconUrl)

    using LocalTime = std::chrono::system_clock::time_point;

    // Now (the device's local time) lies in [start, end], both ends included. Empty or
    // malformed dates make the notice inactive, with a line naming it.
    bool IsActive() const;
    bool IsActive(LocalTime now) const;

    // A local wall-clock time carried as a UTC-based time point, as ClockService::LocalNow.
    static engine::Result<LocalTime> ParseLocalDateTime(std::string_view text);
    static std::string FormatLocalDateTime(LocalTime time);  // "yyyy-MM-dd HH:mm:ss"
};

// How much of a reply is read at all: larger or deeper replies are refused whole, and
// notices past the count are left out.
struct NoticeReadLimits {
    size_t maxBytes = size_t(256) * 1024;
    int maxDepth = 8;
    size_t maxNotices = 200;
};

struct NoticeReadResult {
    std::vector<NoticeData> notices;
    // One line per dropped notice or refused reply, naming the notice's id (or its place)
    // and the field.
    std::vector<std::string> warnings;
    // The reply held no list of notices (null or missing), as opposed to an empty one.
    bool listMissing = false;
};

// Reads the "notices" of a reply. A notice whose field has the wrong type, or a number out of
// its field's range, is dropped (the others are kept); null texts read as empty. Date texts
// stay texts: IsActive judges them.
NoticeReadResult ReadNoticeReply(const engine::Json& reply, const NoticeReadLimits& limits = {});

// One notice object; false with the problem (its field and what was wrong) in `problem`.
bool ReadNoticeRecord(const engine::Json& record, NoticeData& out, std::string& problem);

// Display order: priority descending, equal priorities by their start date texts compared
// character by character; equal keys keep their order.
void SortNoticesForDisplay(std::vector<NoticeData>& notices);
