/*
 * Checks the two separate stores inside BackendFaults: a script of coming faults and a list of
 * held calls. TakeNext removes the next scripted fault of one operation, or gives nothing when
 * that operation has none left. Hold parks a callback until Release or ReleaseAll runs it.
 */
#include "engine/backend/backend_faults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Kind = BackendFault::Kind;

TEST(BackendFaultsTest, EachOperationTakesItsOwnFaultsInScriptOrder) {
    BackendFaults faults;
    // The count of 2 queues two failures, so the delay scripted next comes out on the third Save.
    faults.FailNext(BackendOperation::Save, BackendErrorKind::Timeout, 2);
    faults.DelayNext(BackendOperation::Save, 1.5);
    faults.HangNext(BackendOperation::Load);

    auto first = faults.TakeNext(BackendOperation::Save);
    auto second = faults.TakeNext(BackendOperation::Save);
    auto third = faults.TakeNext(BackendOperation::Save);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->kind, Kind::Fail);
    EXPECT_EQ(first->error, BackendErrorKind::Timeout);
    EXPECT_EQ(second->kind, Kind::Fail);
    EXPECT_EQ(third->kind, Kind::Delay);
    EXPECT_DOUBLE_EQ(third->delaySeconds, 1.5);
    EXPECT_FALSE(faults.TakeNext(BackendOperation::Save));  // beyond the script: normal

    // Nothing was scripted for Delete, so it gets nothing even though a Load fault is still
    // waiting.
    EXPECT_FALSE(faults.TakeNext(BackendOperation::Delete));
    auto load = faults.TakeNext(BackendOperation::Load);
    ASSERT_TRUE(load);
    EXPECT_EQ(load->kind, Kind::Hang);
}

TEST(BackendFaultsTest, ClearScriptForgetsFaultsButKeepsHeldCalls) {
    BackendFaults faults;
    faults.FailNext(BackendOperation::SignIn, BackendErrorKind::NetworkError, 3);
    int resumed = 0;
    faults.Hold(BackendOperation::SignIn, [&] { ++resumed; });
    faults.ClearScript();
    EXPECT_EQ(faults.scriptedCount(BackendOperation::SignIn), 0u);
    EXPECT_EQ(faults.heldCount(), 1u);
    EXPECT_EQ(faults.ReleaseAll(), 1);
    EXPECT_EQ(resumed, 1);
}

TEST(BackendFaultsTest, ReleaseResumesOneOperationOldestFirst) {
    BackendFaults faults;
    std::vector<std::string> order;
    faults.Hold(BackendOperation::Save, [&] { order.push_back("save 1"); });
    faults.Hold(BackendOperation::Load, [&] { order.push_back("load"); });
    // This callback calls Hold while Release is running, so the held list must be able to grow
    // during a release.
    faults.Hold(BackendOperation::Save, [&] {
        order.push_back("save 2");
        // A resumed call that makes a new call which hangs again stays held.
        faults.Hold(BackendOperation::Save, [&] { order.push_back("save 3"); });
    });

    // The result is 2, not 3: "save 3" was held during the release and waits for the next one.
    // Otherwise a call that hangs again each time would keep Release from returning.
    EXPECT_EQ(faults.Release(BackendOperation::Save), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"save 1", "save 2"}));
    EXPECT_EQ(faults.heldCount(BackendOperation::Save), 1u);
    EXPECT_EQ(faults.heldCount(BackendOperation::Load), 1u);

    EXPECT_EQ(faults.ReleaseAll(), 2);
    // Age counts across operations here: "load" was held before "save 3", so it runs first.
    EXPECT_EQ(order, (std::vector<std::string>{"save 1", "save 2", "load", "save 3"}));
    EXPECT_EQ(faults.heldCount(), 0u);
}

}  // namespace
}  // namespace engine
