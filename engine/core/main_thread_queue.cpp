#include "engine/core/main_thread_queue.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"

namespace engine {

namespace {

// Sums of frame steps may land a hair under a delay written in decimal.
constexpr double kDueTolerance = 1e-9;

}  // namespace

MainThreadQueue::MainThreadQueue(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime.AddFrameHook(
        FramePhase::AfterEvents, [this] { Drain(); }, kHookOrder);
}

MainThreadQueue::~MainThreadQueue() {
    runtime_.RemoveFrameHook(hook_);
}

MainThreadQueue::WorkId MainThreadQueue::Post(std::function<void()> work, double delaySeconds) {
    WorkId id = nextId_++;
    double delay = delaySeconds > 0 ? delaySeconds : 0;
    items_.push_back(Item{id, Time::unscaledTime() + delay, std::move(work)});
    return id;
}

bool MainThreadQueue::Cancel(WorkId id) {
    auto it =
        std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
    if (it != items_.end()) {
        items_.erase(it);
        return true;
    }
    for (Item& item : running_) {
        if (item.id != id || !item.work) continue;
        item.work = nullptr;
        return true;
    }
    return false;
}

void MainThreadQueue::Drain() {
    if (draining_) return;
    draining_ = true;
    const double now = Time::unscaledTime();
    // The due items are taken out before any of them runs, so whatever the work below posts
    // lands in items_ and waits for the next pass.
    running_.clear();
    std::vector<Item> waiting;
    for (Item& item : items_) {
        bool due = item.dueAt <= now + kDueTolerance;
        (due ? running_ : waiting).push_back(std::move(item));
    }
    items_ = std::move(waiting);
    for (size_t i = 0; i < running_.size(); ++i) {
        if (!running_[i].work) continue;  // cancelled by earlier work of this pass
        auto work = std::move(running_[i].work);
        running_[i].work = nullptr;
        work();
    }
    running_.clear();
    draining_ = false;
}

}  // namespace engine
