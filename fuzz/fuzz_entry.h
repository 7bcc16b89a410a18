#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/util/log.h"

// What every harness does around its check.

// Malformed inputs warn on nearly every run; writing those lines would be most of the work
// and bury libFuzzer's own output.
inline void QuietFuzzLog() {
    engine::Log::SetStderrEnabled(false);
}

// A broken invariant is a finding: say which, and stop so that libFuzzer keeps the input.
inline void AbortOnBroken(const char* what, const std::optional<std::string>& broken) {
    if (!broken) return;
    std::fprintf(stderr, "%s invariant broken: %s\n", what, broken->c_str());
    std::abort();
}
