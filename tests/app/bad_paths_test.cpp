// The program refuses files and folders it cannot use before it starts, and a write that
// fails at the end is reported instead of claimed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

using Outcome = engine::testing::ProgramOutcome;

// `fileSizeLimit` (bytes, 0 for none) caps every file the program writes.
Outcome RunProgram(const engine::testing::TempFolder& temp, std::vector<std::string> args,
                   rlim_t fileSizeLimit = 0) {
    return engine::testing::RunHeadlessProgram(temp, std::move(args), {fileSizeLimit, {}});
}

// Lists names in whatever order the system gives them, without entering subfolders. Compare the
// result with an empty list or name by name, not with a list in a fixed order.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Opening a FIFO that has no other end can block forever, and /dev/zero has no end to read to, so
// the program has to look at the kind of file before it opens it. Reading first would hang this
// test, not just fail it.
TEST(BadPathsTest, AReplayOrLogThatIsNotARegularFileIsRefusedAtOnce) {
    engine::testing::TempFolder temp;
    const fs::path fifo = temp / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string data = (temp / "data").string();

    struct Case {
        std::vector<std::string> args;
        // A word the error message must contain, since exit code 2 alone would not tell this
        // refusal from another.
        std::string named;
    };
    const std::vector<Case> cases = {
        {{"--replay", fifo.string()}, "FIFO"},
        {{"--log", fifo.string()}, "FIFO"},
        {{"--replay", "/dev/zero"}, "device"},
        {{"--replay", temp.Path().string()}, "folder"},
        {{"--replay", (temp / "missing.replay").string()}, "missing.replay"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // A usable data folder goes with each case, which leaves the file under test as the thing
        // to refuse.
        args.insert(args.end(), {"--data-dir", data});
        Outcome run = RunProgram(temp, args);
        EXPECT_EQ(run.exitCode, 2) << c.args[0] << " " << c.args[1] << "\n" << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
    // Refusing the log must not have replaced the FIFO with a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(BadPathsTest, AnOversizedOrBinaryReplayIsRefusedWithAShortPrintableReason) {
    engine::testing::TempFolder temp;
    const std::string data = (temp / "data").string();

    // Valid lines all the way: only the size is wrong.
    std::string big;
    // Each line has 15 bytes, so the loop ends after 279621 lines with 4194315 bytes, just 11
    // above 4 MiB.
    while (big.size() <= 4 * 1024 * 1024)
        big += "0.5 key W down\n";
    engine::testing::WriteFileBytes(temp / "big.replay", big);
    Outcome run =
        RunProgram(temp, {"--replay", (temp / "big.replay").string(), "--data-dir", data});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("larger than"), std::string::npos) << run.err;

    std::string binary = "0.5 key ";
    // The key name becomes 3000 bytes running from 0x80 to 0xE3, none of them ASCII.
    for (int i = 0; i < 3000; ++i)
        binary += char(0x80 + i % 100);
    binary += " down\n";
    engine::testing::WriteFileBytes(temp / "binary.replay", binary);
    run = RunProgram(temp, {"--replay", (temp / "binary.replay").string(), "--data-dir", data});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    // The name alone is 3000 bytes, so staying under 600 means the message shortens it.
    EXPECT_LT(run.err.size(), 600u) << run.err;
    // Where char is signed, the high bytes are negative and fail the lower bound; where it is
    // unsigned, they fail the upper one.
    for (char c : run.err)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "raw byte in: " << run.err;

    // The event before the '#' is well formed, so the length of the line is what gets it refused.
    // The message must then point to file and line.
    std::string longLine = "0.5 key W down #" + std::string(5000, 'x') + "\n";
    engine::testing::WriteFileBytes(temp / "long.replay", longLine);
    run = RunProgram(temp, {"--replay", (temp / "long.replay").string(), "--data-dir", data});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("long.replay:1:"), std::string::npos) << run.err;
}

TEST(BadPathsTest, AnOutputOntoADeviceFifoFolderOrMissingFolderIsRefusedAndLeftAlone) {
    engine::testing::TempFolder temp;
    const fs::path fifo = temp / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path folder = temp / "folder";
    fs::create_directory(folder);
    const std::string data = (temp / "data").string();
    // /dev/full can be opened but fails each write for lack of space. Exit code 2 rather than 1
    // shows that it is turned down by its kind, before the run.
    const std::vector<std::string> targets = {"/dev/full", fifo.string(), folder.string(),
                                              (temp / "missing" / "out").string()};
    // Three options with four targets make twelve runs; each message has to name the option at
    // fault.
    for (const char* option : {"--screenshot", "--summary-json", "--log"}) {
        for (const std::string& target : targets) {
            Outcome run = RunProgram(temp, {option, target, "--data-dir", data});
            EXPECT_EQ(run.exitCode, 2) << option << " " << target << "\n" << run.err;
            EXPECT_NE(run.err.find(option), std::string::npos) << run.err;
        }
    }
    // The targets must come through unchanged: nothing renamed over the device or the FIFO,
    // nothing put into the folder, and no missing parent created.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(fs::exists(temp / "missing"));
}

TEST(BadPathsTest, AScreenshotOrSummaryWhoseWriteFailsExitsOneAndLeavesNoFile) {
    for (const char* option : {"--screenshot", "--summary-json"}) {
        // A new folder per option, so a leftover of the first cannot be blamed on the second.
        engine::testing::TempFolder temp;
        const fs::path out = temp / "out";
        // The output gets a folder of its own, apart from the data folder, so a half-written or
        // temporary file shows up under whatever name it has.
        fs::create_directory(out);
        // Far below a PNG of the frame or the summary, above the data folder's trial write.
        Outcome run = RunProgram(
            temp, {option, (out / "file").string(), "--data-dir", (temp / "data").string()}, 64);
        // Exit code 1 stands for a run that was accepted but could not deliver, unlike the 2 of a
        // refused request. The first 64 bytes still fit under the limit, so a partial file may
        // have to be removed.
        EXPECT_EQ(run.exitCode, 1) << option << "\n" << run.err;
        EXPECT_EQ(FilesIn(out), std::vector<std::string>{}) << option;
    }
}

TEST(BadPathsTest, ADataFolderThatCannotBeWrittenIsRefused) {
    engine::testing::TempFolder temp;
    // Made first, because the list below uses it both as a data folder and as the parent of one.
    engine::testing::WriteFileBytes(temp / "file", "x");
    const std::vector<std::string> folders = {
        "",                                     // would write into the working folder
        (temp / "file").string(),               // a file
        "/dev/null",                            // a device
        (temp / "file" / "saves").string(),     // under a file: cannot exist
        (temp / "missing" / "saves").string(),  // its parent is missing
        "/proc/tessera-saves",                  // cannot be made even by root
        "/sys/kernel",                          // exists, refuses even root
    };
    for (const std::string& folder : folders) {
        Outcome run = RunProgram(temp, {"--data-dir", folder});
        EXPECT_EQ(run.exitCode, 2) << "'" << folder << "'\n" << run.err;
        // The message has to name the option even where the folder's name is empty and would tell
        // the user nothing.
        EXPECT_NE(run.err.find("--data-dir"), std::string::npos) << run.err;
    }
    // Only the last level of the path may be created; a missing parent is taken as a mistake and
    // left missing.
    EXPECT_FALSE(fs::exists(temp / "missing"));
    EXPECT_FALSE(fs::exists("/proc/tessera-saves"));

    // A missing folder under an existing one is made, and the trial leaves nothing in it
    // but what the run saved.
    const fs::path fresh = temp / "fresh";
    Outcome run = RunProgram(temp, {"--data-dir", fresh.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_directory(fresh));
    // The folder may hold saves, so it need not be empty; just the name of the trial file is
    // searched for.
    for (const std::string& name : FilesIn(fresh))
        EXPECT_EQ(name.find("write-check"), std::string::npos) << name;
}

}  // namespace
}  // namespace tessera
