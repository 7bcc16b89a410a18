// The signals that end a run: each one a terminal, a shell or a service manager sends ends
// it through the quit path (summary written, save flushed, exit 0), never by the default
// action that would kill it mid-write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/util/json_record.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

// A headless run long enough that only a signal ends it in a test's time.
const std::vector<std::string> kLongRun{"--headless", "--seed", "4", "--seconds", "120"};

// One start of the program in a child process, its output in files of `temp`. Signals in
// `blocked` stay pending from the start until the program unblocks them itself, so a signal
// sent right after the start reaches it however early, without a race against exec. A
// `fileSizeLimit` above 0 caps every file the program writes (RLIMIT_FSIZE).
class Program {
  public:
    Program(const engine::testing::TempFolder& temp, std::vector<std::string> args,
            std::vector<int> blocked = {}, rlim_t fileSizeLimit = 0)
        : temp_(temp) {
        std::filesystem::create_directories(temp / "data");
        args.insert(args.begin(), TESSERA_BINARY);
        args.insert(args.end(), {"--data-dir", (temp / "data").string(), "--summary-json",
                                 (temp / "summary.json").string()});
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string out = (temp / "out.txt").string();
        const std::string err = (temp / "err.txt").string();
        sigset_t mask;
        sigemptyset(&mask);
        for (int signal : blocked)
            sigaddset(&mask, signal);

        // Blocked here already, so the child holds them from its first instruction.
        sigset_t before;
        pthread_sigmask(SIG_BLOCK, &mask, &before);
        pid_ = fork();
        if (pid_ != 0) {
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
            return;
        }
        // Only async-signal-safe calls between fork and exec.
        // The test runner's own dispositions (an ignored SIGHUP under nohup) must not leak in.
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ})
            ::signal(signal, SIG_DFL);
        sigprocmask(SIG_SETMASK, &mask, nullptr);
        if (fileSizeLimit > 0) {
            struct rlimit limit {
                fileSizeLimit, fileSizeLimit
            };
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 ||
            dup2(errFd, STDERR_FILENO) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return pid_ > 0; }
    void Send(int signal) const { kill(pid_, signal); }
    std::string Err() const { return engine::testing::ReadFileBytes(temp_ / "err.txt"); }
    std::string Out() const { return engine::testing::ReadFileBytes(temp_ / "out.txt"); }

    // Waits (with a generous bound, so a broken build fails instead of hanging) until the
    // program's log holds `text`.
    bool WaitForLog(const std::string& text) const {
        for (int i = 0; i < 1200; ++i) {
            if (Err().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The exit code, or 128 + the signal that killed it.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    engine::Json Summary() const { return ReadJson(temp_ / "summary.json"); }
    engine::Json Save() const { return ReadJson(temp_ / "data" / "gameSave.json"); }

  private:
    static engine::Json ReadJson(const std::filesystem::path& file) {
        std::string text = engine::testing::ReadFileBytes(file);
        auto parsed = engine::ParseJson(text.empty() ? "null" : text);
        return parsed ? parsed.value() : engine::Json();
    }

    const engine::testing::TempFolder& temp_;
    pid_t pid_ = -1;
};

// Sent the moment the program starts, before its content is loaded, a quit signal still
// ends the run at its first frames the way a normal quit does.
TEST(SignalTest, AQuitSignalSentAtTheStartEndsTheRunThroughTheQuitPath) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        engine::testing::TempFolder temp;
        Program program(temp, kLongRun, {signal});
        ASSERT_TRUE(program.Started());
        program.Send(signal);
        EXPECT_EQ(program.Wait(), 0) << program.Err();
        engine::Json summary = program.Summary();
        ASSERT_TRUE(summary.is_object()) << "no summary: " << program.Err();
        EXPECT_LT(double(summary["seconds"]), 120.0) << summary.dump();
        EXPECT_NE(program.Out().find("tessera: headless run of"), std::string::npos);
        EXPECT_TRUE(program.Save().is_object()) << "the quit flushes a save";
    }
}

// A closing terminal mid-run: the save written on the way out holds where the run stood.
TEST(SignalTest, AHangupMidRunFlushesTheSaveAndWritesTheSummary) {
    engine::testing::TempFolder temp;
    std::vector<std::string> args = kLongRun;
    args.insert(args.end(), {"--floor", "2"});
    Program program(temp, args);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForLog("Floor='B3'")) << program.Err();
    const size_t logBeforeSignal = program.Err().size();
    program.Send(SIGHUP);
    ASSERT_EQ(program.Wait(), 0) << program.Err();

    engine::Json summary = program.Summary();
    ASSERT_TRUE(summary.is_object()) << "no summary: " << program.Err();
    EXPECT_EQ(summary["floor"], 2) << summary.dump();
    EXPECT_NE(program.Err().substr(logBeforeSignal).find("[SaveLoad] Saved to"), std::string::npos)
        << "no save written after the hangup";
    engine::Json save = program.Save();
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["progress"]["currentFloorInStage"], 2) << save.dump().substr(0, 400);
}

// A reader that went away and a file size limit make writes fail with their error; neither
// signal may end the run on the way.
TEST(SignalTest, ABrokenPipeAndAFileSizeLimitSignalDoNotEndTheRun) {
    engine::testing::TempFolder temp;
    std::vector<std::string> args = kLongRun;
    args[4] = "20";
    Program program(temp, args);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForLog("[Scene] loading")) << program.Err();
    program.Send(SIGPIPE);
    program.Send(SIGXFSZ);
    EXPECT_EQ(program.Wait(), 0) << program.Err();
    engine::Json summary = program.Summary();
    ASSERT_TRUE(summary.is_object()) << program.Err();
    EXPECT_NEAR(double(summary["seconds"]), 20.0, 0.1) << "the run went its full length";
}

// Under a file size limit smaller than the save, every save write and the store's journal
// fail with their error instead of a SIGXFSZ death, and the save from before stays whole.
TEST(SignalTest, AFileSizeLimitFailsTheWritesAndKeepsTheOldSave) {
    engine::testing::TempFolder temp;
    const std::vector<std::string> shortRun{"--headless", "--seed", "4", "--seconds", "3"};
    {
        Program first(temp, shortRun);
        ASSERT_TRUE(first.Started());
        ASSERT_EQ(first.Wait(), 0) << first.Err();
    }
    const std::string saved = engine::testing::ReadFileBytes(temp / "data" / "gameSave.json");
    ASSERT_GT(saved.size(), 4096u) << "the limit must be below the save's size";

    std::vector<std::string> args = shortRun;
    args.insert(args.end(), {"--floor", "2"});
    Program limited(temp, args, {}, 4096);
    ASSERT_TRUE(limited.Started());
    int exitCode = limited.Wait();
    EXPECT_TRUE(exitCode == 0 || exitCode == 1) << "ended by signal " << exitCode - 128;
    EXPECT_EQ(engine::testing::ReadFileBytes(temp / "data" / "gameSave.json"), saved);
}

}  // namespace
}  // namespace tessera
