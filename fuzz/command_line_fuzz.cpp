// libFuzzer entry point for the command line parser: the input is the argument words,
// separated by spaces or line breaks. Built by the `fuzz` preset; the same check runs over
// the seed corpus and the regressions in the unit tests.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/command_line_parse_check.h"
#include "fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AbortOnBroken("command line",
                  CheckCommandLineParse({reinterpret_cast<const char*>(data), size}));
    return 0;
}
