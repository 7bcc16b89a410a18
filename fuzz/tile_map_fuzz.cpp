// libFuzzer entry point for the editor map and tileset loader. Built by the `fuzz` preset;
// the same check runs over the seed corpus and the regressions in the unit tests.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/tile_map_load_check.h"

namespace {

std::unique_ptr<TileMapLoadCheck> check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietFuzzLog();
    check = std::make_unique<TileMapLoadCheck>(FuzzScratchFolder(),
                                               TESSERA_DATA_DIR "/world/rooms/tilesets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AbortOnBroken("tile map", check->Check({reinterpret_cast<const char*>(data), size}));
    return 0;
}
