#pragma once

// The program run as outside tools run it: in a child process, headless for two frames, its
// stdout dropped and its stderr kept. For test targets that define TESSERA_BINARY.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace engine::testing {

struct ProgramOutcome {
    int exitCode = -1;
    std::string err;
};

struct ProgramRunOptions {
    // Caps every file the program writes (bytes, 0 for none), with SIGXFSZ ignored so an
    // oversized write fails with EFBIG as on a full disk.
    rlim_t fileSizeLimit = 0;
    // Set in the child's environment only.
    std::vector<std::pair<std::string, std::string>> environment;
};

// `args` follow "--headless --frames 2"; stderr is kept in `temp`.
inline ProgramOutcome RunHeadlessProgram(const TempFolder& temp, std::vector<std::string> args,
                                         const ProgramRunOptions& options = {}) {
    const std::filesystem::path errFile = temp / "stderr.txt";
    std::vector<std::string> all{TESSERA_BINARY, "--headless", "--frames", "2"};
    all.insert(all.end(), args.begin(), args.end());
    pid_t child = ::fork();
    if (child == 0) {
        int out = ::open("/dev/null", O_WRONLY);
        int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // A FIFO must be refused, never waited on: an alarm ends a child that would hang.
        ::alarm(120);
        if (options.fileSizeLimit > 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        for (const auto& [name, value] : options.environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ProgramOutcome outcome;
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadFileBytes(errFile);
    return outcome;
}

// Starts the program with exactly `args` (no options added) and returns at once: its pid,
// or -1. stdout goes nowhere, stderr to `errFile`. The caller ends it (kill, waitpid).
inline pid_t StartProgram(const std::filesystem::path& errFile, std::vector<std::string> args) {
    std::vector<std::string> all{TESSERA_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    pid_t child = ::fork();
    if (child == 0) {
        int out = ::open("/dev/null", O_WRONLY);
        int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::alarm(120);
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

}  // namespace engine::testing
