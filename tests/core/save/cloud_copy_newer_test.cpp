/*
 * Runs IsCloudCopyNewer over pairs of cloud and local timestamps and checks for each pair both the
 * answer and whether a warning about the cloud time was logged.
 */
#include <gtest/gtest.h>

#include "core/save/cloud_save_records.h"
#include "engine/util/log.h"

namespace {

TEST(CloudCopyNewer, TimesAreComparedAsMomentsAndAMalformedCloudTimeNeverWins) {
    struct Case {
        const char* cloud;
        const char* local;
        bool newer;
        bool warned;
    };
    // Equal times do not count as newer. An empty local time loses to a well-formed cloud time
    // without a warning, yet "9" and "2999-01-02" lose with one, even though they sort higher as
    // text.
    const Case cases[] = {
        {"2026-01-02T03:04:05.0000001Z", "2026-01-02T03:04:05.0000000Z", true, false},
        {"2026-01-02T03:04:05.0000000Z", "2026-01-02T03:04:05.0000000Z", false, false},
        {"2026-01-02T03:04:05.5Z", "2026-01-02T03:04:05.1234567Z", true, false},
        // By bytes "…05Z" > "…05.9…Z"; as moments it is older.
        {"2026-01-02T03:04:05Z", "2026-01-02T03:04:05.9000000Z", false, false},
        {"2026-01-02T03:04:05Z", "", true, false},
        {"9", "2026-01-02T03:04:05.0000000Z", false, true},
        {"", "2026-01-02T03:04:05.0000000Z", false, true},
        {"9", "", false, true},
        {"2999-01-02", "2026-01-02T03:04:05.0000000Z", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cloud) + " vs " + c.local);
        // Each row gets a fresh capture, so a warning from an earlier row cannot count.
        engine::LogCapture log(engine::LogCapture::Silent);
        EXPECT_EQ(IsCloudCopyNewer(c.cloud, c.local), c.newer);
        EXPECT_EQ(log.ContainsSubstring("the cloud copy's updatedAtUtc"), c.warned);
    }
}

}  // namespace
