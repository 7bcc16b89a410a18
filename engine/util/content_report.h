#pragma once

#include <string>
#include <vector>

namespace engine {

struct Error;

// What loading content found wrong, one whole line per problem, each reading
// "file: path: problem" (see ContentReader). Every line is also logged as it is found, so a
// caller that ignores the report still shows them; the app's start-up check gathers the
// reports of every shipped file into one and refuses to start when it holds an error.
struct ContentReport {
    // Put before each logged line (not stored in the lists).
    std::string logTag = "[Content] ";
    // Off for a loader that hands its lines back in one error, which its caller logs.
    bool logLines = true;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    bool Clean() const { return errors.empty() && warnings.empty(); }
    bool HasErrors() const { return !errors.empty(); }
    void Error(std::string line);
    void Warning(std::string line);
    // Adds the lines without logging them again.
    void Append(const ContentReport& other);
    // A loader that stops at its first problem returns it as one error, possibly of several
    // lines: each becomes an error line.
    void AddErrorLines(const engine::Error& error);
};

}  // namespace engine
