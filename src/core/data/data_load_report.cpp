/*
 * Logs each reported line as it arrives and keeps it for the caller; merging another report copies
 * its lines without logging them.
 */
#include "core/data/data_load_report.h"

#include "engine/util/log.h"

void DataLoadReport::Error(std::string line) {
    // Logged before the move, which may leave the string empty.
    engine::Log::Error(logTag, line);
    errors.push_back(std::move(line));
}

void DataLoadReport::Warning(std::string line) {
    engine::Log::Warning(logTag, line);
    warnings.push_back(std::move(line));
}

void DataLoadReport::Append(const DataLoadReport& other) {
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
    warnings.insert(warnings.end(), other.warnings.begin(), other.warnings.end());
}
