/*
 * Reads server notices from JSON, decides whether they are due, and orders them for display.
 * ReadNoticeReply checks the size and shape of a reply and passes its entries to ReadNoticeRecord,
 * turning problems into warnings instead of failing the whole list. Dates are kept as texts while
 * reading; IsActive parses them when asked and compares them with local time. Sorting also works
 * on the texts, so it needs no valid dates.
 */
#include "online/notices/notice_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/save/save_json.h"
#include "engine/core/runtime.h"
#include "engine/online/online_services.h"
#include "engine/util/log.h"

using engine::Json;
using engine::Log;

namespace {

// The whole piece must be a number: "07" gives 7, while "7 ", "+7" and an empty piece fail. A
// minus sign is accepted, so the caller has to check ranges.
bool ParseField(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

// Shortens values for warning lines: up to 40 bytes stay whole, longer ones become 40 bytes plus
// "...". The replace handler keeps invalid UTF-8 from throwing.
std::string Quoted(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

}  // namespace

engine::Result<NoticeData::LocalTime> NoticeData::ParseLocalDateTime(std::string_view text) {
    if (text.empty()) return engine::Error("Date string is null or empty");
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        size_t cut = text.find(';', start);
        // With no further separator the length is npos, which takes the rest of the text. A
        // trailing ';' therefore adds an empty last piece, and the count or ParseField turns the
        // text away.
        pieces.push_back(text.substr(start, cut == std::string_view::npos ? cut : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    auto malformed = [&] {
        return engine::Error(
            Log::Concat("Invalid date format. Expected 'YYYY;MM;DD;HH;mm', got '", text, "'"));
    };
    if (pieces.size() != 5) return malformed();
    int fields[5] = {};
    for (size_t i = 0; i < 5; ++i)
        if (!ParseField(pieces[i], fields[i])) return malformed();
    const auto [year, month, day, hour, minute] = fields;
    using namespace std::chrono;
    // Negative values are raised to 0 before the unsigned conversion, which would otherwise wrap
    // them to huge numbers. The check below still sees the original ints.
    year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(std::max(month, 0))),
                        std::chrono::day(unsigned(std::max(day, 0)))};
    bool timeOk = hour >= 0 && hour <= 24 && minute >= 0 && minute <= 59;
    // date.ok() catches days the month lacks: 2025;02;29;10;00 has five good numbers but is
    // refused, while 2024;02;29;10;00 passes.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok() || !timeOk)
        return engine::Error(Log::Concat("The date '", text, "' is not a possible date and time"));
    // Hour 24 is the start of the next day, at the given minute.
    sys_days days = sys_days(date) + std::chrono::days(hour == 24 ? 1 : 0);
    // Example: 2024;12;31;24;30 moves the date to 2025-01-01 and counts the hour as 0, giving
    // 00:30.
    return LocalTime(days + hours(hour == 24 ? 0 : hour) + minutes(minute));
}

std::string NoticeData::FormatLocalDateTime(LocalTime time) {
    using namespace std::chrono;
    // floor rounds toward earlier days, so a time before 1970 also leaves a non-negative time of
    // day; a plain cast would round toward zero.
    sys_days days = floor<std::chrono::days>(time);
    year_month_day date(days);
    hh_mm_ss clock(floor<seconds>(time - days));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return text;
}

bool NoticeData::IsActive() const {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    auto* services = runtime ? runtime->TryService<engine::OnlineServices>() : nullptr;
    // The online services' clock is preferred; the system clock stands in when there is no runtime
    // or no such service.
    LocalTime now = services ? services->clock().LocalNow() : engine::SystemClock().LocalNow();
    return IsActive(now);
}

bool NoticeData::IsActive(LocalTime now) const {
    if (startDate.empty() || endDate.empty()) {
        Log::Warning("[NoticeData] IsActive: 날짜가 비어있음. noticeId=", noticeId,
                     ", startDate=", startDate, ", endDate=", endDate);
        return false;
    }
    engine::Result<LocalTime> start = ParseLocalDateTime(startDate);
    // The end is parsed only if the start was readable; otherwise it takes over the start's error,
    // and the test below covers both.
    engine::Result<LocalTime> end = start ? ParseLocalDateTime(endDate) : start;
    if (!start || !end) {
        Log::Error("[NoticeData] IsActive 예외: noticeId=", noticeId, ", startDate=", startDate,
                   ", endDate=", endDate,
                   ", error=", !start ? start.error().message : end.error().message);
        return false;
    }
    // Dates carry no seconds, so an end of 18;00 still counts at exactly 18:00:00 but no longer at
    // 18:00:01. A start later than the end is never active.
    if (start.value() <= now && now <= end.value()) return true;
    Log::Info("[NoticeData] IsActive: noticeId=", noticeId, ", now=", FormatLocalDateTime(now),
              ", start=", FormatLocalDateTime(start.value()),
              ", end=", FormatLocalDateTime(end.value()), ", result=False");
    return false;
}

bool ReadNoticeRecord(const Json& record, NoticeData& out, std::string& problem) {
    if (!record.is_object()) {
        problem = Log::Concat("record: expected an object, got ", engine::JsonTypeName(record));
        return false;
    }
    // Fields are collected in a local record and moved to `out` only at the end, so a refused
    // record leaves `out` untouched.
    NoticeData read;
    // True means reading may go on, which includes a missing or null key: the default stays. The
    // || chain below stops at the first wrong type, so `problem` names that field.
    auto text = [&](const char* field, std::string& into) {
        auto it = record.find(field);
        if (it == record.end() || it->is_null()) return true;
        if (it->is_string()) {
            into = it->get<std::string>();
            return true;
        }
        problem = Log::Concat(field, ": expected text, got ", engine::JsonTypeName(*it));
        return false;
    };
    if (!text("noticeId", read.noticeId) || !text("titleKey", read.titleKey) ||
        !text("contentKey", read.contentKey) || !text("startDate", read.startDate) ||
        !text("endDate", read.endDate) || !text("iconUrl", read.iconUrl))
        return false;
    // Unlike the texts, a null here is an error, as it is not an integer; only a missing key keeps
    // the default.
    if (auto it = record.find("priority"); it != record.end()) {
        bool fits = false;
        // Unsigned values are compared as uint64_t first. Read as int64_t, 18446744073709551615
        // would turn into -1 and seem to fit.
        if (it->is_number_unsigned())
            fits = it->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
        else if (it->is_number_integer())
            fits = it->get<int64_t>() >= std::numeric_limits<int>::min() &&
                   it->get<int64_t>() <= std::numeric_limits<int>::max();
        // Type comes before range, so 5.0, stored as a floating-point number, is reported as a
        // wrong type rather than as out of range.
        if (!it->is_number_integer()) {
            problem = Log::Concat("priority: expected an integer, got ", engine::JsonTypeName(*it));
            return false;
        }
        if (!fits) {
            problem =
                Log::Concat("priority: ", Quoted(*it), " is outside ",
                            std::numeric_limits<int>::min(), "..", std::numeric_limits<int>::max());
            return false;
        }
        read.priority = int(it->get<int64_t>());
    }
    if (auto it = record.find("autoCloseDuration"); it != record.end()) {
        if (!it->is_number()) {
            problem = Log::Concat("autoCloseDuration: expected a number, got ",
                                  engine::JsonTypeName(*it));
            return false;
        }
        double seconds = it->get<double>();
        // Checked while still a double: converting a value beyond float's range would be
        // undefined.
        if (!std::isfinite(seconds) || !engine::FitsInFloat(seconds)) {
            problem = Log::Concat("autoCloseDuration: ", Quoted(*it), " is out of range");
            return false;
        }
        read.autoCloseDuration = float(seconds);
    }
    out = std::move(read);
    return true;
}

NoticeReadResult ReadNoticeReply(const Json& reply, const NoticeReadLimits& limits) {
    NoticeReadResult result;
    // Measured as the text the service sent, so a remote reply and this one are judged alike.
    std::string text = reply.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The limits apply to the serialized text before any notice is read, so a refused reply yields
    // one warning and no notices.
    SaveReadLimits bounds;
    bounds.maxBytes = limits.maxBytes;
    bounds.maxDepth = limits.maxDepth;
    if (engine::Result<void> within = CheckSaveTextLimits(text, bounds); !within) {
        result.warnings.push_back("reply refused: " + within.error().message);
        result.listMissing = true;
        return result;
    }
    auto list = reply.is_object() ? reply.find("notices") : reply.end();
    if (!reply.is_object() || list == reply.end() || list->is_null()) {
        // A missing or null list is flagged without a warning; a list of the wrong type below gets
        // both.
        result.listMissing = true;
        return result;
    }
    if (!list->is_array()) {
        result.warnings.push_back(
            Log::Concat("notices: expected a list, got ", engine::JsonTypeName(*list)));
        result.listMissing = true;
        return result;
    }
    size_t index = 0;
    for (const Json& record : *list) {
        // The cap counts records looked at, not records kept. With a cap of 200 and 250 records,
        // three bad ones among the first 200 leave 197 notices, and the rest are not tried as
        // replacements.
        if (index == limits.maxNotices) {
            result.warnings.push_back(Log::Concat("notices: only the first ", limits.maxNotices,
                                                  " of ", list->size(), " notices are read"));
            break;
        }
        NoticeData notice;
        std::string problem;
        if (ReadNoticeRecord(record, notice, problem)) {
            result.notices.push_back(std::move(notice));
        } else {
            // Named by its id where it has a readable one, else by its place in the list.
            std::string name = Log::Concat("notices[", index, "]");
            if (record.is_object())
                if (auto id = record.find("noticeId"); id != record.end() && id->is_string())
                    name = Log::Concat("noticeId=", id->get<std::string>());
            result.warnings.push_back(Log::Concat("notice dropped: ", name, ", field ", problem));
        }
        ++index;
    }
    return result;
}

// Because dates compare as text, they follow time order only when zero-padded: "2025;10;01" sorts
// before "2025;9;01", since '1' is less than '9'.
void SortNoticesForDisplay(std::vector<NoticeData>& notices) {
    std::stable_sort(notices.begin(), notices.end(), [](const NoticeData& a, const NoticeData& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.startDate < b.startDate;
    });
}
