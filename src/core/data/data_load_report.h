#pragma once

#include <string>
#include <vector>

// What loading content found wrong, one whole line per problem, each naming the file, the
// record and the field. Every line is also logged as it is found, so a boot that ignores
// the report still shows them.
struct DataLoadReport {
    // Put before each logged line (not stored in the lists).
    std::string logTag = "[DataManager] ";
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    bool Clean() const { return errors.empty() && warnings.empty(); }
    void Error(std::string line);
    void Warning(std::string line);
    void Append(const DataLoadReport& other);
};
