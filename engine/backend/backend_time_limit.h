#pragma once

#include <string>
#include <utility>

#include "engine/backend/backend.h"
#include "engine/core/main_thread_queue.h"
#include "engine/util/log.h"

namespace engine {

// `task`, or a Timeout failure when it has not completed within `unscaledSeconds`. The call
// itself is not stopped (a backend cannot take a request back); its late answer is dropped.
// Start-up steps with a time limit use it.
template <class T>
BackendTask<T> WithTimeLimit(MainThreadQueue& queue, BackendTask<T> task, double unscaledSeconds,
                             std::string what = "backend call") {
    TaskCompletion<BackendResult<T>> limited;
    MainThreadQueue::WorkId timer = queue.Post(
        [limited, what = std::move(what), unscaledSeconds] {
            limited.Complete(BackendResult<T>::Failure(
                BackendErrorKind::Timeout,
                Log::Concat(what, " got no answer within ", unscaledSeconds, " s")));
        },
        unscaledSeconds);
    // Backend answers arrive through this same queue, so it is alive whenever this runs.
    task.OnComplete([limited, timer, queue = &queue](const BackendResult<T>& answer) {
        if (limited.Complete(answer)) queue->Cancel(timer);
    });
    return limited.task();
}

}  // namespace engine
