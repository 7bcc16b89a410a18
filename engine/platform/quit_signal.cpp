#include "engine/platform/quit_signal.h"

#include <signal.h>
#include <atomic>

namespace engine {
namespace {

// A lock-free atomic is the only shared state a signal handler may touch safely.
std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnQuitSignal(int) {
    quitRequested.store(true, std::memory_order_relaxed);
}

}  // namespace

void InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls so a signal during a blocking read or sleep is harmless.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TakeQuitSignal() {
    return quitRequested.exchange(false, std::memory_order_relaxed);
}

}  // namespace engine
