#pragma once

#include "engine/util/content_report.h"

// The game layers' content report: what loading content found wrong, one "file: path:
// problem" line each, logged under the data registry's tag as the game's data lines always
// were.
struct DataLoadReport : engine::ContentReport {
    DataLoadReport() { logTag = "[DataManager] "; }
};
