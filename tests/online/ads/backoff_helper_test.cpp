/*
 * Measures when the backoff helper runs its retries, using engine time and a bare component as
 * host. Retries are started one at a time, since a new one replaces the one still waiting. The
 * delay grows as retries complete, so each test depends on how many have already run.
 */
#include "online/ads/backoff_helper.h"

#include <cmath>

#include "engine/core/time.h"
#include "tests/online/online_fixture.h"

namespace {

using OutGame::Ads::BackoffHelper;

struct Host : engine::Component {};

class BackoffHelperTest : public online_testing::OnlineFixture {
  protected:
    Host& host = Add<Host>("Host");

    // The waits of `count` retries in a row, each started when the last one ran.
    std::vector<double> Waits(BackoffHelper& backoff, int count) {
        // A start time and a run time are taken for each retry, with -1 meaning that it has not
        // run yet.
        std::vector<double> waits;
        for (int i = 0; i < count; ++i) {
            const double start = engine::Time::time();
            double ranAt = -1;
            backoff.Retry(&host, [&] { ranAt = engine::Time::time(); });
            while (ranAt < 0)
                Frames(1);
            // A retry runs on a frame, a little after its delay is over, so rounding to a tenth
            // removes that overshoot.
            waits.push_back(std::round((ranAt - start) * 10) / 10);
        }
        return waits;
    }
};

TEST_F(BackoffHelperTest, WaitsDoubleUpToTheMaximumAndAResetStartsOver) {
    BackoffHelper backoff(1, 30);
    // Doubling 16 would give 32, which the maximum cuts to 30, and it stays there.
    EXPECT_EQ(Waits(backoff, 7), (std::vector<double>{1, 2, 4, 8, 16, 30, 30}));
    backoff.Reset(&host);
    EXPECT_EQ(backoff.currentDelay(), 1);
    EXPECT_EQ(Waits(backoff, 2), (std::vector<double>{1, 2}));
}

TEST_F(BackoffHelperTest, DelaysAreKeptWithinTheirLimits) {
    // The initial delay of 0.05 is raised to 0.1, and the maximum of 0.02 is raised to match it,
    // so doubling has no room.
    BackoffHelper backoff(0.05f, 0.02f);
    EXPECT_EQ(backoff.initialDelay(), 0.1f);
    EXPECT_EQ(backoff.maxDelay(), 0.1f);
    EXPECT_EQ(Waits(backoff, 3), (std::vector<double>{0.1, 0.1, 0.1}));
}

TEST_F(BackoffHelperTest, ACancelledOrReplacedRetryNeverRuns) {
    BackoffHelper backoff(1, 30);
    int runs = 0;
    // Adds 10 where the others add 1, so a count of 1 shows which callback ran.
    backoff.Retry(&host, [&] { runs += 10; });
    backoff.Retry(&host, [&] { ++runs; });  // replaces the first
    Seconds(1.1);
    EXPECT_EQ(runs, 1);
    backoff.Retry(&host, [&] { ++runs; });
    backoff.Cancel(&host);
    // A null host or a null callback starts nothing, and leaves nothing pending.
    backoff.Retry(nullptr, [&] { ++runs; });
    backoff.Retry(&host, nullptr);
    Seconds(5);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(backoff.pending());
    EXPECT_EQ(backoff.currentDelay(), 2);  // only completed retries double it
}

}  // namespace
