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

bool InheritedAsIgnored(int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) return false;
    return current.sa_handler == SIG_IGN;
}

}  // namespace

void InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls so a signal during a blocking read or sleep is harmless.
    action.sa_flags = SA_RESTART;

    // `nohup` asks for a run that outlives its terminal; a second call finds our own handler.
    static const bool hangupIgnored = InheritedAsIgnored(SIGHUP);

    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        if (signal == SIGHUP && hangupIgnored) continue;
        sigaction(signal, &action, nullptr);
        sigaddset(&quitSignals, signal);
    }

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);

    pthread_sigmask(SIG_UNBLOCK, &quitSignals, nullptr);
}

bool TakeQuitSignal() {
    return quitRequested.exchange(false, std::memory_order_relaxed);
}

}  // namespace engine
