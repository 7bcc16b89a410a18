/*
 * Pins down how a Delegate runs its handlers: the order, what removal matches, and what happens
 * when a handler changes or destroys the delegate in the middle of a dispatch. Handlers append to
 * a shared list of strings, and the tests compare that list after calling the delegate. Add
 * returns a HandlerId for later removal, while a Subscription wraps that removal in an object's
 * lifetime. The last tests check that a Subscription follows a moved delegate and copes with one
 * that is gone.
 */
#include "engine/util/delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Target for member-function handlers. It does not own the list it writes to, so several listeners
// can share one and show their relative order.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;

    void OnHit(int damage) { calls->push_back(name + ":" + std::to_string(damage)); }
    void OnHitConst(int damage) const {
        calls->push_back(name + " const:" + std::to_string(damage));
    }
    // Depends on the name's length, so the result shows which object was called.
    int Score(int base) { return base + int(name.size()); }
};

TEST(DelegateTest, RunsHandlersInAttachOrderAndTwiceWhenAttachedTwice) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Delegate<void(int)> onHit;
    EXPECT_TRUE(onHit.empty());

    onHit.Add(&a, &Listener::OnHit);
    onHit.Add([&](int d) { calls.push_back("lambda:" + std::to_string(d)); });
    onHit.Add(&b, &Listener::OnHitConst);
    onHit.Add(&a, &Listener::OnHit);
    onHit(3);

    EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "lambda:3", "b const:3", "a:3"}));
    EXPECT_EQ(onHit.size(), 4u);
}

TEST(DelegateTest, RemovingAnAbsentHandlerDoesNothing) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Delegate<void(int)> onHit;
    HandlerId id = onHit.Add(&a, &Listener::OnHit);

    // An empty function is not stored: the id is None and the size stays 1.
    EXPECT_EQ(onHit.Add(Delegate<void(int)>::Function{}), HandlerId::None);
    EXPECT_EQ(onHit.size(), 1u);
    EXPECT_FALSE(onHit.Remove(HandlerId::None));
    // A match needs both the object and the method; these two calls each get one of them wrong.
    EXPECT_FALSE(onHit.Remove(&b, &Listener::OnHit));
    EXPECT_FALSE(onHit.Remove(&a, &Listener::OnHitConst));
    EXPECT_TRUE(onHit.Remove(id));
    // An id works once. Removing it also leaves nothing for the object and method lookup that
    // follows.
    EXPECT_FALSE(onHit.Remove(id));
    EXPECT_FALSE(onHit.Remove(&a, &Listener::OnHit));
    onHit(1);
    EXPECT_TRUE(calls.empty());
}

TEST(DelegateTest, RemoveByObjectAndMethodTakesTheLastOfDuplicates) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Delegate<void(int)> onHit;
    HandlerId first = onHit.Add(&a, &Listener::OnHit);
    onHit.Add([&](int) { calls.push_back("between"); });
    HandlerId second = onHit.Add(&a, &Listener::OnHit);

    EXPECT_TRUE(onHit.Remove(&a, &Listener::OnHit));
    // The second id is already gone, and the handler order below confirms it: "a:2" still comes
    // before "between".
    EXPECT_FALSE(onHit.Remove(second)) << "the later registration was the one removed";
    onHit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "between"}));
    EXPECT_TRUE(onHit.Remove(first));
}

TEST(DelegateTest, HandlerRemovingItselfDuringDispatchDisturbsNoOther) {
    Delegate<void()> onTick;
    std::vector<std::string> calls;
    // Declared ahead of the handler and captured by reference, because the id is known only after
    // Add returns.
    HandlerId self = HandlerId::None;
    onTick.Add([&] { calls.push_back("first"); });
    self = onTick.Add([&] {
        calls.push_back("once");
        EXPECT_TRUE(onTick.Remove(self));
    });
    onTick.Add([&] { calls.push_back("last"); });

    onTick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once", "last"}));
    calls.clear();
    onTick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}

TEST(DelegateTest, ChangesDuringDispatchTakeEffectFromTheNextDispatch) {
    Delegate<void()> onTick;
    std::vector<std::string> calls;
    HandlerId later = HandlerId::None;
    onTick.Add([&] {
        calls.push_back("changer");
        // During the first dispatch this removes a handler that has not had its turn yet. It still
        // runs in that dispatch, and the handler added on the next line does not.
        if (later != HandlerId::None) onTick.Remove(later);
        onTick.Add([&] { calls.push_back("added"); });
    });
    later = onTick.Add([&] { calls.push_back("removed by changer"); });

    onTick();
    EXPECT_EQ(calls, (std::vector<std::string>{"changer", "removed by changer"}));
    calls.clear();
    // Keeps the second dispatch from removing the same id again. That dispatch adds one more
    // "added" handler, which does not run yet, so the word appears once below.
    later = HandlerId::None;
    onTick();
    EXPECT_EQ(calls, (std::vector<std::string>{"changer", "added"}));
}

TEST(DelegateTest, LastHandlerResultCountsAndEveryHandlerRuns) {
    std::vector<std::string> calls;
    Listener longer{&calls, "longer"};
    Delegate<int(int)> score;
    // With no handlers there is no result to return, hence nullopt rather than a zero.
    EXPECT_EQ(score.Invoke(1), std::nullopt);

    int ran = 0;
    score.Add([&](int base) {
        ++ran;
        return base * 100;
    });
    score.Add(&longer, &Listener::Score);
    // The first handler returns 100, but the last one decides: 1 plus the six letters of "longer"
    // is 7.
    EXPECT_EQ(score.Invoke(1), 7);
    EXPECT_EQ(ran, 1);

    score.Clear();
    EXPECT_TRUE(score.empty());
    EXPECT_EQ(score(1), std::nullopt);
}

TEST(DelegateTest, HandlerMayDestroyTheDelegateItRunsOn) {
    auto onDeath = std::make_unique<Delegate<void(const std::string&)>>();
    std::vector<std::string> calls;
    onDeath->Add([&](const std::string& who) {
        calls.push_back(who);
        onDeath.reset();
    });
    onDeath->Add([&](const std::string& who) { calls.push_back(who + " again"); });
    // The first handler empties onDeath while the call is still under way, so the dispatch is
    // started through a plain pointer.
    Delegate<void(const std::string&)>* raw = onDeath.get();
    raw->Invoke("boss");
    // The second handler still runs, although the delegate was destroyed before its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"boss", "boss again"}));
    EXPECT_EQ(onDeath, nullptr);
}

TEST(DelegateTest, SubscriptionDetachesOnScopeExitAndFollowsMoves) {
    Delegate<void(int)> onHit;
    int total = 0;
    {
        Subscription sub = Subscription::Attach(onHit, [&](int d) { total += d; });
        onHit(2);
        EXPECT_TRUE(sub.Active());
    }
    onHit(5);
    EXPECT_EQ(total, 2);

    Subscription kept = Subscription::Attach(onHit, [&](int d) { total += d; });
    // The subscription was made on onHit, yet Reset must now detach from moved, where the handler
    // went.
    Delegate<void(int)> moved = std::move(onHit);
    moved(10);
    // 2 from the scoped handler plus 10 from this one; the 5 was sent while nothing was attached.
    EXPECT_EQ(total, 12);
    kept.Reset();
    EXPECT_TRUE(moved.empty());
}

TEST(DelegateTest, SubscriptionOutlivingItsDelegateIsHarmless) {
    // Declared outside the block so that it outlives the delegate it is attached to.
    Subscription sub;
    {
        Delegate<void()> onTick;
        sub = Subscription::Attach(onTick, [] {});
        EXPECT_EQ(onTick.size(), 1u);
    }
    sub.Reset();
    EXPECT_FALSE(sub.Active());
}

}  // namespace
}  // namespace engine
