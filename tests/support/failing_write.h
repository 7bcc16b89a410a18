#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

namespace engine::testing {

// Runs `body` in a child process whose files cannot grow past `maxBytes`, with
// SIGXFSZ ignored, so a write past it fails with EFBIG the way a full disk fails a
// write: the test never touches a device, and the limit never reaches this process.
// Returns the child's exit code: 0 when `body` returned true, 1 when it returned false,
// -1 when the child did not exit normally.
inline int RunWithFileSizeLimit(std::size_t maxBytes, const std::function<bool()>& body) {
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = rlim_t(maxBytes);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace engine::testing
