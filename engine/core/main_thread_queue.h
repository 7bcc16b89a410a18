#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/task.h"

namespace engine {

// Work handed back to the main thread to run in a later frame: the answers of outside
// services (the backend, later the ads and analytics SDKs) complete their tasks from here.
// Get it with runtime.Service<MainThreadQueue>(). It runs in frame step 1 (AfterEvents, hook
// order kHookOrder, after the input system), so a routine awaiting an answer resumes in the
// same frame's routine step.
//
// Work posted during a pass waits for the next pass, even with no delay: an answer is never
// delivered inside the call that asked for it, nor inside another answer's callbacks. Delays
// count unscaled time (the game clock's pauses and time scale do not hold answers back) as
// the runtime's clock saw it at the start of the frame; items due together run in the order
// they were posted.
class MainThreadQueue final : public RuntimeService {
  public:
    static constexpr int kHookOrder = 0;
    using WorkId = uint64_t;

    explicit MainThreadQueue(Runtime& runtime);
    // Drops pending work unrun: tasks it would have completed stay incomplete.
    ~MainThreadQueue() override;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Runs `work` in the first pass after this call at which `delaySeconds` of unscaled time
    // have passed (zero or less: the next pass).
    WorkId Post(std::function<void()> work, double delaySeconds = 0);
    // Completes `completion` with `value` the same way.
    template <class T>
    WorkId CompleteLater(TaskCompletion<T> completion, T value, double delaySeconds = 0) {
        return Post([completion = std::move(completion),
                     value = std::move(value)]() mutable { completion.Complete(std::move(value)); },
                    delaySeconds);
    }
    // False when the work already ran, was cancelled, or never existed.
    bool Cancel(WorkId id);

    size_t pendingCount() const { return items_.size(); }

    // One pass. The frame hook calls it.
    void Drain();

  private:
    struct Item {
        WorkId id = 0;
        double dueAt = 0;  // in Time::unscaledTime()
        std::function<void()> work;
    };

    Runtime& runtime_;
    Runtime::HookId hook_ = 0;
    std::vector<Item> items_;    // in post order
    std::vector<Item> running_;  // the items of the current pass
    WorkId nextId_ = 1;
    bool draining_ = false;
};

}  // namespace engine
