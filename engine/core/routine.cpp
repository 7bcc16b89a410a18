/*
 * Runs coroutines across frames for the components that start them. Start takes over the coroutine
 * handle, ties it to a shared record and runs it to its first wait; an awaiter then writes into
 * that record what the routine waits for. The frame passes read the record and resume what is
 * ready, while a routine that ends wakes its waiters directly. Ended records stay in records_
 * until Compact runs outside any pass, since the passes walk that list by index.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/util/log.h"

namespace engine {

namespace {

// Start sets the promise's record pointer before the first resume, so a started routine can reach
// its record at any await.
RoutineRecord& RecordOf(Routine::Handle caller) {
    assert(caller.promise().record && "awaiting outside a started routine");
    return *caller.promise().record;
}

}  // namespace

// ---- waits -------------------------------------------------------------------------

void WaitAwaiter::await_suspend(Routine::Handle caller) {
    RoutineRecord& record = RecordOf(caller);
    record.wait = kind;
    // ResumeFrameWaits skips a record whose waitFrame is not below its frame, so a wait begun in
    // frame 10 is first examined in frame 11.
    record.waitFrame = Time::frameCount();
    record.waitSeconds = seconds;
    record.waited = 0;
    record.predicate = std::move(predicate);
    record.predicateValue = predicateValue;
}

bool Routine::NestedAwaiter::await_suspend(Handle caller) {
    RoutineRecord& parent = RecordOf(caller);
    // The child gets the parent's owner, so destroying that component stops both. It runs here up
    // to its first wait, while the parent still counts as running and cannot be woken.
    started = parent.scheduler->Start(parent.owner, std::move(child));
    if (!started || started->Ended()) return false;  // finished without waiting: go on
    parent.wait = WaitKind::Routine;
    parent.waitFrame = Time::frameCount();
    parent.awaited = started;
    // awaited serves the wake-up check; nestedChild is what lets MarkStopped carry a stop of the
    // parent down to the child.
    parent.nestedChild = started;
    started->waiters.push_back(parent.weak_from_this());
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto r = record_.lock();
    return r && !r->Ended();
}

void RoutineHandle::Stop() {
    if (auto r = record_.lock(); r && !r->Ended()) r->scheduler->Stop(r);
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    return !target || target->Ended();
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle caller) {
    RoutineRecord& waiter = RecordOf(caller);
    waiter.wait = WaitKind::Routine;
    waiter.waitFrame = Time::frameCount();
    // Only awaited is set, not nestedChild: stopping this waiter leaves the target running. The
    // waiter holds the target strongly and the target holds it weakly, so the two form no
    // ownership cycle.
    waiter.awaited = target;
    target->waiters.push_back(waiter.weak_from_this());
}

// ---- scheduler -----------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

// Returns null for a routine that no longer holds a handle. The returned record may already have
// ended, if the routine never waited.
std::shared_ptr<RoutineRecord> RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return nullptr;
    auto record = std::make_shared<RoutineRecord>();
    record->sequence = nextSequence_++;
    record->handle = handle;
    record->scheduler = this;
    record->owner = owner;
    if (owner) {
        record->ownerLife = owner->life();
        // Balanced by ReleaseFrame; StopAllOf relies on a zero count to return early.
        owner->routineCount_ += 1;
    }
    handle.promise().record = record.get();
    // Listed before its first run, so StopAllOf called from inside that run finds it.
    records_.push_back(record);
    Resume(record);
    return record;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& record) {
    if (record->Ended()) return;
    // The old wait is cleared before resuming, because the routine may register its next wait
    // during resume() and clearing afterwards would wipe it.
    record->wait = WaitKind::None;
    record->predicate = nullptr;
    record->awaited.reset();
    record->nestedChild.reset();
    record->running = true;
    record->handle.resume();
    record->running = false;

    // Checked before the stopped flag: a routine that stops itself and then reaches its end
    // without another wait still completes and wakes its waiters here.
    if (record->handle.done()) {
        Complete(record);
    } else if (record->stopped) {
        // Stopped from inside its own run: the frame can go now that it is suspended.
        ReleaseFrame(*record);
    }
}

// An exception is logged and goes no further, so a routine awaiting this one resumes as after a
// normal end.
void RoutineScheduler::Complete(const std::shared_ptr<RoutineRecord>& record) {
    if (auto error = record->handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("[Routine] routine stopped by an exception: ", e.what());
        } catch (...) {
            Log::Error("[Routine] routine stopped by an unknown exception");
        }
    }
    record->done = true;
    ReleaseFrame(*record);
    WakeWaiters(record);
}

void RoutineScheduler::WakeWaiters(const std::shared_ptr<RoutineRecord>& record) {
    auto waiters = std::move(record->waiters);
    record->waiters.clear();
    // Sequences start at 1, so expired waiters sort first as 0 and are skipped below. If routine 7
    // registered before routine 3, routine 3 still resumes first.
    std::sort(waiters.begin(), waiters.end(), [](const auto& a, const auto& b) {
        auto la = a.lock(), lb = b.lock();
        return (la ? la->sequence : 0) < (lb ? lb->sequence : 0);
    });
    for (const auto& weak : waiters) {
        auto waiter = weak.lock();
        // A waiter resumed earlier in this loop may have stopped this one or left it in another
        // wait, so its state is checked again.
        if (waiter && !waiter->Ended() && waiter->wait == WaitKind::Routine &&
            waiter->awaited == record && !waiter->running)
            Resume(waiter);
    }
}

void RoutineScheduler::ReleaseFrame(RoutineRecord& record) {
    if (!record.handle) return;
    record.handle.destroy();
    record.handle = {};
    // The life state outlives the component, so it tells whether the counter can still be written;
    // a dead owner whose memory is held is still counted down.
    if (record.owner && record.ownerLife && !record.ownerLife->freed)
        record.owner->routineCount_ -= 1;
    record.owner = nullptr;
}

void RoutineScheduler::MarkStopped(const std::shared_ptr<RoutineRecord>& record) {
    if (record->Ended()) return;
    record->stopped = true;
    if (record->nestedChild) MarkStopped(record->nestedChild);
    // A coroutine frame must not be destroyed while it executes; for a running routine, Resume
    // releases it after the next suspension.
    if (!record->running) ReleaseFrame(*record);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineRecord>& record) {
    // Awaiters of a stopped routine resume in the next frame-wait pass, not here:
    // resuming them from inside the code that stopped it would run game code at a
    // point that caller did not expect.
    MarkStopped(record);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    // Mark every routine of the owner before anything can be woken, so that routines
    // of one owner waiting on each other never run while their owner goes away.
    std::vector<std::shared_ptr<RoutineRecord>> mine;
    for (const auto& r : records_)
        if (r->owner == owner && !r->Ended()) mine.push_back(r);
    for (const auto& r : mine)
        MarkStopped(r);
}

void RoutineScheduler::StopAll() {
    // A copy is walked, so destructors run by releasing a frame may change records_ without
    // disturbing the loop.
    auto all = records_;
    for (const auto& r : all)
        MarkStopped(r);
    Compact();
}

void RoutineScheduler::ResumeFrameWaits(int64_t frame, float deltaTime, float unscaledDeltaTime) {
    passDepth_ += 1;
    // Routines started during this pass wait from this frame on and are not ready yet.
    // Records stay in the list for the whole pass (Compact waits for it), so a plain
    // pointer is safe for the checks; only a resume holds the record, since the routine
    // may start others and move the list.
    for (size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord* r = records_[i].get();
        if (r->Ended() || r->running || r->waitFrame >= frame) continue;
        if (r->ownerLife && !r->ownerLife->alive) {
            MarkStopped(records_[i]);
            continue;
        }
        bool ready = false;
        switch (r->wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::ScaledSeconds:
                // Time adds up from zero for each wait: at 0.04 s a frame, a 0.1 s wait is ready
                // on the third frame, at 0.12, and the extra 0.02 is not carried over.
                r->waited += deltaTime;
                ready = r->waited >= r->waitSeconds;
                break;
            case WaitKind::UnscaledSeconds:
                r->waited += unscaledDeltaTime;
                ready = r->waited >= r->waitSeconds;
                break;
            case WaitKind::Predicate:
                ready = !r->predicate || r->predicate() == r->predicateValue;
                break;
            case WaitKind::Routine:
                // Catches targets that were stopped; those that run to their end wake their
                // waiters from Complete.
                ready = !r->awaited || r->awaited->Ended();
                break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                break;
        }
        // The predicate is game code and may have stopped this very routine, hence the second
        // Ended check.
        if (ready && !r->Ended()) Resume(std::shared_ptr<RoutineRecord>(records_[i]));
    }
    passDepth_ -= 1;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame(int64_t frame) {
    (void)frame;
    passDepth_ += 1;
    // The ready routines are gathered first, so an end-of-frame wait begun during this pass is
    // left for the next one.
    std::vector<std::shared_ptr<RoutineRecord>> ready;
    for (const auto& r : records_)
        if (!r->Ended() && !r->running && r->wait == WaitKind::EndOfFrame) ready.push_back(r);
    for (const auto& r : ready)
        if (!r->Ended() && r->wait == WaitKind::EndOfFrame) Resume(r);
    passDepth_ -= 1;
    Compact();
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0) return;
    // A stopped routine that is still running keeps its record, which Resume needs once the
    // coroutine suspends.
    std::erase_if(records_, [](const auto& r) { return r->Ended() && !r->running; });
}

size_t RoutineScheduler::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->Ended(); }));
}

}  // namespace engine
