// libFuzzer entry point for the save document: the loader over the text, then the whole file
// path of a launch over the same bytes as "gameSave.json". Built by the `fuzz` preset; the
// same checks run over the seed corpus and the regressions in the unit tests.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/util/random.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/save_document_load_check.h"
#include "fuzz/save_file_load_check.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog();
    FuzzScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The repairs draw a seed; a fixed source makes a found input repeat.
    engine::Xorshift128 random(1);
    engine::ScopedRandomSource scope(random);
    AbortOnBroken("save document", CheckSaveDocumentLoad(text));
    AbortOnBroken("save file", CheckSaveFileLoad(text, FuzzScratchFolder()));
    return 0;
}
