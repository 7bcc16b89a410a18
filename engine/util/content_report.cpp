/*
 * Collects problem lines in two lists, errors and warnings, logging each as it arrives unless
 * logLines is off.
 */
#include "engine/util/content_report.h"

#include "engine/util/log.h"
#include "engine/util/result.h"

namespace engine {

void ContentReport::Error(std::string line) {
    // Logged before the move below, which gives the text away to the list.
    if (logLines) Log::Error(logTag, line);
    errors.push_back(std::move(line));
}

void ContentReport::Warning(std::string line) {
    if (logLines) Log::Warning(logTag, line);
    warnings.push_back(std::move(line));
}

void ContentReport::Append(const ContentReport& other) {
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
    warnings.insert(warnings.end(), other.warnings.begin(), other.warnings.end());
}

// Splits the message at newlines and skips blank pieces: "a\n\nb" adds two errors, and an empty
// message adds none.
void ContentReport::AddErrorLines(const engine::Error& error) {
    size_t start = 0;
    const std::string& text = error.message;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) Error(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace engine
