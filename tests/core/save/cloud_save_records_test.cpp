/*
 * Checks the small records that go with a cloud save: moments written as UTC text, the summary
 * made from a save document, and the answers read from the server. Written JSON is compared as
 * exact text, so key order and default values count as part of the format.
 */
#include "core/save/cloud_save_records.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/save/save_json.h"

namespace {

using namespace std::chrono;

TEST(CloudSaveRecords, UtcMomentsCarrySevenFractionDigitsAndZ) {
    using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
    const sys_days day = 2024y / May / 1;
    EXPECT_EQ(FormatUtcRoundTrip(day + 9h + 30min + 5s + Ticks(1234567)),
              "2024-05-01T09:30:05.1234567Z");
    EXPECT_EQ(FormatUtcRoundTrip(system_clock::time_point{}), "1970-01-01T00:00:00.0000000Z");
    // Finer than a tick is cut, not rounded; before the epoch counts down properly.
    EXPECT_EQ(FormatUtcRoundTrip(day + 23h + 59min + 59s + nanoseconds(999'999'999)),
              "2024-05-01T23:59:59.9999999Z");
    // One tick before the epoch belongs to the previous day, so the split into day and time must
    // round down: -1 tick is day -1 plus 863,999,999,999 ticks.
    EXPECT_EQ(FormatUtcRoundTrip(system_clock::time_point{} - Ticks(1)),
              "1969-12-31T23:59:59.9999999Z");
}

TEST(CloudSaveRecords, SummaryCopiesTheDocumentAndWritesItsFiveKeysInOrder) {
    GameSaveData data = CreateDefaultGameData();
    data.meta.runInProgress = true;
    data.meta.runCount = 4;
    data.meta.deathCount = 2;
    const system_clock::time_point moment = sys_days(2025y / January / 2) + 3h;

    EXPECT_EQ(engine::WriteCompact(MakeMetaDto(&data, moment)),
              R"({"updatedAtUtc":"2025-01-02T03:00:00.0000000Z","runInProgress":true,)"
              R"("runCount":4,"deathCount":2,"version":1})");

    // A null document is allowed and gives zero counts, with the version still 1.
    const MetaDto none = MakeMetaDto(nullptr, moment);
    EXPECT_FALSE(none.runInProgress);
    EXPECT_EQ(none.runCount, 0);
    EXPECT_EQ(none.deathCount, 0);
    EXPECT_EQ(none.version, 1);
}

TEST(CloudSaveRecords, ServerAnswersReadTolerantly) {
    SnapshotDto snapshot;
    engine::Result<SaveReadReport> read =
        ApplySaveJson(R"({"json": "{\"version\":1}", "etag": null, "extra": 1,
                          "updatedAtUtc": 5})",
                      snapshot);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(snapshot.json, R"({"version":1})");
    EXPECT_EQ(snapshot.etag, "");
    // The exact list also shows what stays silent: the null etag and the unknown extra key give no
    // warning. A number where text is expected gives one, and the field keeps its empty default
    // while the read as a whole succeeds.
    EXPECT_EQ(read.value().warnings,
              std::vector<std::string>{"updatedAtUtc: expected string, got integer"});
    EXPECT_EQ(engine::WriteCompact(snapshot),
              R"({"json":"{\"version\":1}","etag":"","updatedAtUtc":""})");

    PutResult put;
    ASSERT_TRUE(ApplySaveJson(R"({"ok": true, "etag": "e2"})", put).ok());
    EXPECT_EQ(put, (PutResult{true, "e2"}));
    EXPECT_EQ(engine::WriteCompact(put), R"({"ok":true,"etag":"e2"})");
}

}  // namespace
