#pragma once

#include <atomic>
#include <memory>

// A cancel flag shared by the code that asks for work to stop and the work that checks it
// between steps. Copies share one flag; Cancel may come from any thread.
class CancellationToken {
  public:
    CancellationToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}

    void Cancel() const { flag_->store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return flag_->load(std::memory_order_relaxed); }

  private:
    std::shared_ptr<std::atomic<bool>> flag_;
};
