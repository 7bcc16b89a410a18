// libFuzzer entry point for the content databases' readers: the first line of an input
// names the content file, the rest is its document. Built by the `fuzz` preset; the same
// check runs over the seed corpus and the regressions in the unit tests.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fuzz/content_database_load_check.h"
#include "fuzz/fuzz_entry.h"

namespace {

std::unique_ptr<ContentDatabaseLoadCheck> check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog();
    check = std::make_unique<ContentDatabaseLoadCheck>(TESSERA_DATA_DIR);
    if (!check->setupProblem().empty()) {
        std::fprintf(stderr, "the shipped content does not load cleanly: %s\n",
                     check->setupProblem().c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AbortOnBroken("content database", check->Check({reinterpret_cast<const char*>(data), size}));
    return 0;
}
