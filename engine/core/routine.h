#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineRecord;

// A routine is a C++20 coroutine that waits across frames:
//
//   Routine Blink(int times) {
//       for (int i = 0; i < times; ++i) {
//           co_await WaitForSeconds(0.1f);
//           ...
//       }
//   }
//   StartRoutine(Blink(3));
//
// Starting runs it synchronously up to its first wait. It belongs to the component
// that started it and is stopped when that component is destroyed or its object
// deactivated. Parameters are copied into the coroutine frame; do not capture
// references to locals of the caller, and prefer member functions over lambdas with
// captures (a lambda's captures die with the lambda object, not with the routine).
class Routine {
  public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Child();` inside a routine runs the child as part of this one: it starts
    // at once, the caller resumes when it ends, and stopping the caller stops the child.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Routine::NestedAwaiter {
    Routine child;
    std::shared_ptr<RoutineRecord> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this), nullptr};
}

// A weak handle to a started routine. Awaiting it waits until it ends or is stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> record) : record_(std::move(record)) {}

    // True until the routine has run to its end or been stopped.
    bool IsRunning() const;
    // Stops the routine; a routine that stops itself runs on to its next wait.
    void Stop();
    bool operator==(const RoutineHandle& other) const {
        return !record_.owner_before(other.record_) && !other.record_.owner_before(record_);
    }

    struct Awaiter {
        std::shared_ptr<RoutineRecord> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle caller);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{record_.lock()}; }

  private:
    std::weak_ptr<RoutineRecord> record_;
};

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    UnscaledSeconds,
    EndOfFrame,
    Predicate,
    Routine,
};

// Bookkeeping of one started routine, shared by the scheduler and its handles.
struct RoutineRecord : std::enable_shared_from_this<RoutineRecord> {
    uint64_t sequence = 0;  // start order: routines woken together resume in this order
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::shared_ptr<const LifeState> ownerLife;

    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;  // frame in which the current wait began
    float waitSeconds = 0;  // target of a seconds wait
    float waited = 0;       // time accumulated towards it
    std::function<bool()> predicate;
    bool predicateValue = true;  // WaitUntil resumes on true, WaitWhile on false
    std::shared_ptr<RoutineRecord> awaited;
    std::shared_ptr<RoutineRecord> nestedChild;
    std::vector<std::weak_ptr<RoutineRecord>> waiters;

    bool running = false;
    bool done = false;
    bool stopped = false;

    bool Ended() const { return done || stopped; }
};

// Waits. Each is awaited from inside a Routine: `co_await WaitForSeconds(0.5f);`
struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> predicate;
    bool predicateValue = true;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}, true};
}
// Resumes in the first later frame whose accumulated scaled time reaches `seconds`
// (zero or less: the next frame).
inline WaitAwaiter WaitForSeconds(float seconds) {
    return {WaitKind::ScaledSeconds, seconds, {}, true};
}
// The same in unscaled time: time scale and pauses of the game clock do not slow it.
inline WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {WaitKind::UnscaledSeconds, seconds, {}, true};
}
// Resumes after LateUpdate of the current frame, before the frame is drawn.
inline WaitAwaiter WaitForEndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}, true};
}
// Checks the predicate once a frame from the next frame on; resumes when it holds.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitKind::Predicate, 0, std::move(predicate), true};
}
inline WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {WaitKind::Predicate, 0, std::move(predicate), false};
}

// Runs every started routine of a runtime. Routines woken in the same pass resume in
// the order they were started; a routine that ends wakes its awaiters at once.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // `owner` may be null for routines that belong to the runtime itself.
    std::shared_ptr<RoutineRecord> Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineRecord>& record);
    void StopAllOf(const Component* owner);
    void StopAll();

    // Frame step 5: next-frame, seconds and predicate waits, and awaited routines
    // that were stopped.
    void ResumeFrameWaits(int64_t frame, float deltaTime, float unscaledDeltaTime);
    // Frame step 6: end-of-frame waits registered before this pass.
    void ResumeEndOfFrame(int64_t frame);

    size_t ActiveCount() const;

  private:
    friend struct WaitAwaiter;
    friend struct Routine::NestedAwaiter;
    friend class RoutineHandle;

    void Resume(const std::shared_ptr<RoutineRecord>& record);
    void Complete(const std::shared_ptr<RoutineRecord>& record);
    void MarkStopped(const std::shared_ptr<RoutineRecord>& record);
    void ReleaseFrame(RoutineRecord& record);
    void WakeWaiters(const std::shared_ptr<RoutineRecord>& record);
    void Compact();

    std::vector<std::shared_ptr<RoutineRecord>> records_;
    uint64_t nextSequence_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
