// libFuzzer entry point for the save document loader. Built by the `fuzz` preset; the
// same check runs over the seed corpus and the regressions in the unit tests.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/util/log.h"
#include "fuzz/save_document_load_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Malformed inputs warn on nearly every run; writing those lines would be most of the
    // work and bury libFuzzer's own output.
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<std::string> broken = CheckSaveDocumentLoad(text)) {
        std::fprintf(stderr, "save document invariant broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
