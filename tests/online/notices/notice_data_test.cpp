/*
 * Covers the life of a notice from a server reply to the display order: reading JSON records,
 * parsing their date texts, deciding whether a notice is active and sorting. Reading is strict
 * about types but tolerant of single bad records, which are dropped with a warning while the rest
 * survive. Dates stay as text in the record and are parsed when needed, so a malformed one
 * surfaces in IsActive and not while reading. Most tests are tables whose rows are named by
 * SCOPED_TRACE when a check fails.
 */
#include "online/notices/notice_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/online/online_fixture.h"

namespace {

using engine::Json;
using Time = NoticeData::LocalTime;
using namespace std::chrono;

// Hours and minutes are added to midnight of the day with no zone shift, so the result is a plain
// wall-clock reading. The clock test below uses the same helper for a UTC instant.
Time At(int y, unsigned mo, unsigned d, int h, int mi) {
    return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi);
}

TEST(NoticeDataTest, ParsesDatesWithTheHour24Rule) {
    struct Case {
        const char* text;
        Time expected;
    };
    // Hour 24 works as a full day added to the date, so the carry follows the calendar: the 12th
    // at 24:30 is the 13th at 00:30, and 28 February 2024 at 24:00 is the 29th.
    const Case cases[] = {
        {"2026;11;12;24;00", At(2026, 11, 13, 0, 0)},   // midnight at the end of the 12th
        {"2026;11;12;24;30", At(2026, 11, 13, 0, 30)},  // that minute of the next day's hour 0
        {"2026;12;31;24;00", At(2027, 1, 1, 0, 0)},     // into the next year
        {"2024;02;28;24;00", At(2024, 2, 29, 0, 0)},    // into a leap day
        {"2026;1;2;3;4", At(2026, 1, 2, 3, 4)},         // leading zeros are optional
        {"2026;06;01;23;59", At(2026, 6, 1, 23, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = NoticeData::ParseLocalDateTime(c.text);
        // value() needs a successful parse, so a failure ends the test here and prints the
        // parser's own message.
        ASSERT_TRUE(parsed) << parsed.error().message;
        EXPECT_EQ(parsed.value(), c.expected);
    }
}

TEST(NoticeDataTest, RefusesMalformedAndImpossibleDates) {
    // The rows go from wrong shape through wrong number syntax to impossible values. A field must
    // be a bare number, so a trailing space or a plus sign is enough to refuse it. 29 February
    // 2025 has every field within its usual range and fails only against the calendar. Hour 24 is
    // allowed, but it does not loosen the limit on minutes.
    const char* cases[] = {
        "",                     // empty
        "2026;11;12;10",        // four fields
        "2026;11;12;10;00;00",  // six fields
        "2026;11;12;;00",       // an empty field
        "2026;11;12;aa;00",     // not a number
        "2026;11;12;1 ;00",     // trailing space
        "2026;+11;12;10;00",    // a sign
        "99999999999;1;1;0;0",  // beyond an int
        "2026;13;01;00;00",     // month 13
        "2025;02;29;00;00",     // not a leap year
        "2026;11;12;25;00",     // hour 25
        "2026;11;12;-1;00",     // negative hour
        "2026;11;12;10;60",     // minute 60
        "2026;11;12;24;60",     // minute 60 of hour 24
        "0;01;01;00;00",        // year 0
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(NoticeData::ParseLocalDateTime(text));
    }
    // The message quotes the rejected text, which helps to find the record in a log. An empty text
    // gets a message of its own.
    EXPECT_EQ(NoticeData::ParseLocalDateTime("2026;11;12;10").error().message,
              "Invalid date format. Expected 'YYYY;MM;DD;HH;mm', got '2026;11;12;10'");
    EXPECT_EQ(NoticeData::ParseLocalDateTime("").error().message, "Date string is null or empty");
}

TEST(NoticeDataTest, IsActiveIncludesBothEnds) {
    // The capture spans the whole table because the log lines of the bad rows are checked after
    // the loop.
    engine::LogCapture log{engine::LogCapture::Silent};
    const Time now = At(2026, 6, 1, 12, 0);
    struct Case {
        const char* start;
        const char* end;
        bool active;
    };
    // A notice is active when start <= now <= end, with now at noon on 1 June. An end of 31 May at
    // 24:00 is 1 June at 00:00, twelve hours too early, while 1 June at 24:00 is still ahead.
    // Empty or malformed dates make the notice inactive and leave a log line; no exception reaches
    // the caller.
    const Case cases[] = {
        {"2026;06;01;12;00", "2026;06;01;12;00", true},   // start and end are now
        {"2026;06;01;11;59", "2026;06;01;12;00", true},   // ends now
        {"2026;06;01;12;00", "2026;06;02;00;00", true},   // starts now
        {"2026;06;01;12;01", "2026;06;02;00;00", false},  // a minute early
        {"2026;05;01;00;00", "2026;06;01;11;59", false},  // a minute late
        {"2026;05;31;00;00", "2026;05;31;24;00", false},  // hour 24 is midnight, not noon
        {"2026;05;31;00;00", "2026;06;01;24;00", true},
        {"", "2026;06;02;00;00", false},               // empty start
        {"2026;06;01;00;00", "", false},               // empty end
        {"2026;06;01;00", "2026;06;02;00;00", false},  // malformed start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        NoticeData notice;
        notice.noticeId = "n";
        notice.startDate = c.start;
        notice.endDate = c.end;
        EXPECT_EQ(notice.IsActive(now), c.active);
    }
    EXPECT_TRUE(
        log.ContainsSubstring("[NoticeData] IsActive 예외: noticeId=n, startDate=2026;06;01;00, "
                              "endDate=2026;06;02;00;00, "
                              "error=Invalid date format."));
    EXPECT_TRUE(log.ContainsSubstring("[NoticeData] IsActive: 날짜가 비어있음. noticeId=n"));
}

class NoticeDataClockTest : public online_testing::OnlineFixture {};

TEST_F(NoticeDataClockTest, IsActiveComparesWithTheDevicesLocalTime) {
    // 03:00 UTC is noon in a zone nine hours ahead.
    clock.SetUtc(At(2026, 6, 1, 3, 0));
    // Start and end are the same minute, so only an exact local noon is active. Any slip in
    // applying the offset would show.
    clock.SetLocalOffset(hours(9));
    NoticeData notice;
    notice.startDate = "2026;06;01;12;00";
    notice.endDate = "2026;06;01;12;00";
    EXPECT_TRUE(notice.IsActive());
    // The UTC instant is unchanged. With no offset the local time is 03:00, nine hours before the
    // start.
    clock.SetLocalOffset(hours(0));
    EXPECT_FALSE(notice.IsActive());
}

// Produces a valid record, then lets the extra keys overwrite it, so a test case can spoil one
// field and leave the others good.
Json Notice(const char* id, Json extra = Json::object()) {
    Json notice = {{"noticeId", id},
                   {"titleKey", std::string("title ") + id},
                   {"startDate", "2026;01;01;00;00"},
                   {"endDate", "2026;12;31;24;00"}};
    for (auto& [key, value] : extra.items())
        notice[key] = value;
    return notice;
}

TEST(NoticeDataTest, ReadingDropsLooselyTypedNoticesAndKeepsTheOthers) {
    struct Case {
        Json bad;
        const char* warning;  // part of the line naming the notice and the field
    };
    // Nothing is converted here: the text "5", the double 2.5 and null are all refused as a
    // priority. 3000000000 is an integer but lies above the int32_t maximum of 2147483647, and
    // 1e300 is far beyond the largest float, about 3.4e38. Warnings name a notice by its id. When
    // the id itself is unreadable, or the record is no object, they use its position in the list
    // instead.
    const Case cases[] = {
        {Notice("b", {{"priority", "5"}}), "noticeId=b, field priority: expected an integer"},
        {Notice("b", {{"priority", 2.5}}), "noticeId=b, field priority: expected an integer"},
        {Notice("b", {{"priority", 3000000000LL}}), "noticeId=b, field priority: 3000000000"},
        {Notice("b", {{"priority", -3000000000LL}}), "noticeId=b, field priority: -3000000000"},
        {Notice("b", {{"priority", 18446744073709551615ULL}}), "noticeId=b, field priority"},
        {Notice("b", {{"priority", nullptr}}), "noticeId=b, field priority: expected an integer"},
        {Notice("b", {{"autoCloseDuration", "5"}}),
         "noticeId=b, field autoCloseDuration: expected a number"},
        {Notice("b", {{"autoCloseDuration", 1e300}}),
         "noticeId=b, field autoCloseDuration: 1e+300 is out of range"},
        {Notice("b", {{"titleKey", 7}}), "noticeId=b, field titleKey: expected text"},
        {Notice("b", {{"startDate", {{"y", 2026}}}}), "noticeId=b, field startDate: expected text"},
        {Notice("b", {{"iconUrl", true}}), "noticeId=b, field iconUrl: expected text"},
        {Notice("b", {{"noticeId", 12}}), "notices[1], field noticeId: expected text"},
        {Json("just text"), "notices[1], field record: expected an object, got string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // The bad record sits between two good ones, so the checks show that reading continues
        // after it and that order is kept. Its index is the 1 in "notices[1]".
        Json reply = {{"notices", Json::array({Notice("a"), c.bad, Notice("c")})}};
        NoticeReadResult read = ReadNoticeReply(reply);
        ASSERT_EQ(read.notices.size(), 2u);
        EXPECT_EQ(read.notices[0].noticeId, "a");
        EXPECT_EQ(read.notices[1].noticeId, "c");
        ASSERT_EQ(read.warnings.size(), 1u);
        EXPECT_NE(read.warnings[0].find(c.warning), std::string::npos) << read.warnings[0];
    }
}

TEST(NoticeDataTest, ReadingKeepsDefaultsForMissingKeysAndNullTexts) {
    // A null text reads as empty, although a null priority is refused above. An unknown key is
    // ignored without a warning.
    Json reply = {
        {"notices", Json::array({{{"noticeId", "a"},
                                  {"titleKey", nullptr},
                                  {"startDate", "2026;1;1;0"},  // malformed dates stay texts
                                  {"autoCloseDuration", 12.5},
                                  {"priority", -4},
                                  {"unknown", {1, 2}}}})}};
    NoticeReadResult read = ReadNoticeReply(reply);
    ASSERT_EQ(read.notices.size(), 1u);
    EXPECT_TRUE(read.warnings.empty());
    const NoticeData& a = read.notices[0];
    EXPECT_EQ(a.titleKey, "");
    EXPECT_EQ(a.startDate, "2026;1;1;0");
    EXPECT_EQ(a.endDate, "");
    EXPECT_EQ(a.priority, -4);
    EXPECT_FLOAT_EQ(a.autoCloseDuration, 12.5f);
    EXPECT_FLOAT_EQ(NoticeData{}.autoCloseDuration, -1.0f);
}

TEST(NoticeDataTest, RepliesAreReadWithinSizeDepthAndCountLimits) {
    // Small limits let short replies cross them. Each reply below is built to break one of the
    // three.
    NoticeReadLimits limits;
    limits.maxBytes = 2000;
    limits.maxDepth = 5;
    limits.maxNotices = 3;

    // The content text alone has 3000 bytes, against a limit of 2000.
    Json big = {{"notices", Json::array({Notice("a", {{"contentKey", std::string(3000, 'x')}})})}};
    NoticeReadResult tooBig = ReadNoticeReply(big, limits);
    EXPECT_TRUE(tooBig.notices.empty());
    // A refused reply counts as having no list, which keeps it distinct from a valid reply with no
    // notices.
    EXPECT_TRUE(tooBig.listMissing);
    ASSERT_EQ(tooBig.warnings.size(), 1u);
    EXPECT_NE(tooBig.warnings[0].find("reply refused"), std::string::npos);

    Json deep = Json::array();
    // Six wraps around an empty array give seven nested levels, more than the limit of 5 even
    // before the reply's own levels are counted.
    for (int i = 0; i < 6; ++i)
        deep = Json::array({deep});
    NoticeReadResult tooDeep =
        ReadNoticeReply({{"notices", Json::array({Notice("a", {{"iconUrl", deep}})})}}, limits);
    EXPECT_TRUE(tooDeep.notices.empty());
    EXPECT_TRUE(tooDeep.listMissing);

    Json many = {{"notices", Json::array()}};
    for (const char* id : {"a", "b", "c", "d", "e"})
        many["notices"].push_back(Notice(id));
    // Too many notices do not refuse the reply, unlike size and depth: the first three are kept in
    // order and one warning tells how many there were.
    NoticeReadResult capped = ReadNoticeReply(many, limits);
    ASSERT_EQ(capped.notices.size(), 3u);
    EXPECT_EQ(capped.notices[2].noticeId, "c");
    ASSERT_EQ(capped.warnings.size(), 1u);
    EXPECT_NE(capped.warnings[0].find("only the first 3 of 5"), std::string::npos);
}

TEST(NoticeDataTest, AReplyWithoutAListDiffersFromAnEmptyOne) {
    struct Case {
        Json reply;
        bool missing;
    };
    // Only an array under "notices" counts as a list. A missing key, null, text or a bare array at
    // the top level all report the list as missing.
    const Case cases[] = {
        {Json::object(), true},
        {{{"notices", nullptr}}, true},
        {{{"notices", "none"}}, true},
        {Json::array(), true},
        {{{"notices", Json::array()}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        NoticeReadResult read = ReadNoticeReply(c.reply);
        EXPECT_EQ(read.listMissing, c.missing);
        EXPECT_TRUE(read.notices.empty());
    }
}

TEST(NoticeDataTest, SortsByPriorityThenStartDateTextKeepingTies) {
    // Start dates are compared as text. With the year first and zero-padded fields, as used here,
    // text order equals time order.
    auto make = [](const char* id, int priority, const char* start) {
        NoticeData n;
        n.noticeId = id;
        n.priority = priority;
        n.startDate = start;
        return n;
    };
    // Enough equal keys that an unstable sort would show it.
    std::vector<NoticeData> notices;
    for (int i = 0; i < 40; ++i)
        notices.push_back(make(("tie" + std::to_string(i)).c_str(), 1, "2026;02;01;00;00"));
    // The odd entries are placed away from where they belong, "high" at the end and "low" at the
    // front, so each has to move past the ties.
    notices.insert(notices.begin() + 7, make("late", 1, "2026;03;01;00;00"));
    notices.insert(notices.begin() + 20, make("early", 1, "2026;01;01;00;00"));
    notices.push_back(make("high", 9, "2026;12;01;00;00"));
    notices.insert(notices.begin(), make("low", -1, "2025;01;01;00;00"));
    SortNoticesForDisplay(notices);

    // Priorities run 9, 1, -1, highest first. "low" comes last although it has the earliest start
    // date, so the date decides only between equal priorities.
    std::vector<std::string> expected{"high", "early"};
    for (int i = 0; i < 40; ++i)
        expected.push_back("tie" + std::to_string(i));
    expected.push_back("late");
    expected.push_back("low");
    std::vector<std::string> ids;
    for (const NoticeData& n : notices)
        ids.push_back(n.noticeId);
    EXPECT_EQ(ids, expected);
}

}  // namespace
