// libFuzzer entry point for the replay script parser. Built by the `fuzz` preset; the same
// check runs over the seed corpus and the regressions in the unit tests.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_entry.h"
#include "fuzz/replay_script_parse_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AbortOnBroken("replay script",
                  CheckReplayScriptParse({reinterpret_cast<const char*>(data), size}));
    return 0;
}
