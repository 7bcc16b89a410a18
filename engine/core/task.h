#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

// An operation that finishes in some later frame, on the main thread. The producer keeps a
// TaskCompletion and completes it once; consumers hold copies of its Task and either await it
// inside a routine:
//
//   Routine Upload() {
//       BackendResult<Json> answer = co_await backend.CallModuleFunctionAsync(...);
//       ...
//   }
//
// or attach a callback with OnComplete. Producers that answer a request route the completion
// through MainThreadQueue, so a task is never complete when the call that made it returns and
// nothing a caller attached runs inside that call. A failure is part of T (a result type), so
// nothing is ever thrown through a task.
template <class T>
class Task;
template <class T>
class TaskCompletion;

namespace task_detail {

template <class T>
struct TaskState {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> callbacks;
};

}  // namespace task_detail

// `co_await task` inside a Routine. A task already complete goes on at once; otherwise the
// routine waits, checked once a frame in the routine step, and resumes in the frame that
// completed it (completions arrive in the AfterEvents step, before routines run).
template <class T>
class TaskAwaiter {
  public:
    explicit TaskAwaiter(std::shared_ptr<task_detail::TaskState<T>> state)
        : state_(std::move(state)) {}

    bool await_ready() const noexcept { return state_->value.has_value(); }
    void await_suspend(Routine::Handle caller) {
        WaitAwaiter wait = WaitUntil([state = state_] { return state->value.has_value(); });
        wait.await_suspend(caller);
    }
    T await_resume() const { return *state_->value; }

  private:
    std::shared_ptr<task_detail::TaskState<T>> state_;
};

template <class T>
class Task {
    static_assert(!std::is_void_v<T> && !std::is_reference_v<T>,
                  "a task carries a value; use a result type for operations without one");

  public:
    // An empty task that belongs to no operation: valid() is false and it never completes.
    Task() = default;

    bool valid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->value.has_value(); }
    // The outcome; only once IsDone().
    const T& Get() const {
        assert(IsDone() && "the task has not completed");
        return *state_->value;
    }

    // Runs `callback` with the outcome when the task completes, after the callbacks attached
    // before it; on a task already complete it runs at once. A callback that touches a
    // component should hold it through a Ref, since the component may be gone by then.
    void OnComplete(std::function<void(const T&)> callback) const {
        if (!state_ || !callback) return;
        if (state_->value) {
            callback(*state_->value);
        } else {
            state_->callbacks.push_back(std::move(callback));
        }
    }

    TaskAwaiter<T> operator co_await() const {
        assert(valid() && "awaiting an empty task");
        return TaskAwaiter<T>(state_);
    }

  private:
    friend class TaskCompletion<T>;
    explicit Task(std::shared_ptr<task_detail::TaskState<T>> state) : state_(std::move(state)) {}

    std::shared_ptr<task_detail::TaskState<T>> state_;
};

// The producer side of a Task. Copies share the one operation.
template <class T>
class TaskCompletion {
  public:
    TaskCompletion() : state_(std::make_shared<task_detail::TaskState<T>>()) {}

    Task<T> task() const { return Task<T>(state_); }
    bool IsDone() const { return state_->value.has_value(); }

    // Stores the outcome and runs the attached callbacks in order, inside this call. Only the
    // first completion counts (a late answer after a time limit, say): later ones return false
    // and change nothing.
    bool Complete(T value) const {
        if (state_->value) return false;
        state_->value.emplace(std::move(value));
        auto callbacks = std::move(state_->callbacks);
        state_->callbacks.clear();
        // Held for the calls: a callback may drop the last task that refers to the state.
        auto keep = state_;
        for (auto& callback : callbacks)
            callback(*keep->value);
        return true;
    }

  private:
    std::shared_ptr<task_detail::TaskState<T>> state_;
};

}  // namespace engine
