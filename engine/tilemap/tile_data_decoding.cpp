/*
 * Decodes saved layer data into raw 32-bit tile ids, from either a JSON array or base64 text.
 * Compression is ruled out first, then the encoding picks the branch. Both branches compare the
 * number of tiles with the expected count before building ids, so a successful result has exactly
 * that many, flip bits still in place.
 */
#include "engine/tilemap/tile_data_decoding.h"

#include "engine/tilemap/tiled_json.h"
#include "engine/util/content_reader.h"

namespace engine::tilemap_detail {

namespace {

// Gives a character's six-bit value, or -1 outside the alphabet: 'A' is 0, 'a' is 26 and '0' is
// 52.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

Error DataError(const std::string& where, std::string problem) {
    return Error(where + ": " + std::move(problem), ErrorKind::InvalidArgument);
}

std::string CountMismatch(size_t got, size_t expected) {
    return "data: holds " + std::to_string(got) + " tiles, expected " + std::to_string(expected) +
           " (width x height)";
}

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    size_t padding = 0;
    for (char c : text) {
        if (IsSpace(c)) continue;
        if (c == '=') {
            // Padding is counted but not matched to the length, so "QQ", "QQ=" and "QQ==" all
            // decode to "A".
            ++padding;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after padding
        int value = Base64Value(c);
        if (value < 0) return std::nullopt;
        // Old bits are never cleared; they shift out of the top of the unsigned value, and the
        // mask below picks just the byte wanted. At most 12 bits are pending at a time.
        bits = (bits << 6) | uint32_t(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(char((bits >> bitCount) & 0xFF));
        }
    }
    // Leftover bits are the zero fill of the last group; six of them mean a group of a
    // single character, which no encoder writes.
    if (bitCount >= 6 || padding > 2) return std::nullopt;
    return out;
}

Result<std::vector<uint32_t>> DecodeTileData(
    const Json& data, std::string_view encoding, std::string_view compression, size_t expected,
    const std::string& where, const std::function<std::string(size_t)>& describeIndex) {
    // Tested before the encoding, so a compression named on CSV data is refused as well.
    if (!compression.empty()) {
        if (compression == "zlib" || compression == "gzip" || compression == "zstd") {
            return DataError(where, "compressed tile data (" + Quoted(compression) +
                                        ") is not supported; save the map with the tile layer "
                                        "format CSV or Base64 (uncompressed)");
        }
        return FieldError(where, "compression", "is " + Quoted(compression) + ", unknown");
    }

    std::vector<uint32_t> ids;
    if (encoding.empty() || encoding == "csv") {
        if (!data.is_array())
            return FieldError(where, "data",
                              "expected an array of tile ids" + ContentReader::Got(data));
        // Checked before the loop, so describeIndex is only given positions below the expected
        // count.
        if (data.size() != expected) return DataError(where, CountMismatch(data.size(), expected));
        ids.reserve(expected);
        for (size_t i = 0; i < data.size(); ++i) {
            std::optional<int64_t> id = AsInteger(data[i]);
            // Compared in 64 bits because flipped tiles exceed the signed 32-bit range: 2147483649
            // is tile 1 with the horizontal bit set.
            if (!id || *id < 0 || *id > int64_t(UINT32_MAX)) {
                return DataError(where, describeIndex(i) + ": " + ValueExcerpt(data[i]) +
                                            " is not a tile id (a whole number from 0 to "
                                            "4294967295)");
            }
            ids.push_back(uint32_t(*id));
        }
        return ids;
    }
    if (encoding == "base64") {
        if (!data.is_string())
            return FieldError(where, "data", "expected base64 text" + ContentReader::Got(data));
        std::optional<std::string> bytes = DecodeBase64(data.get_ref<const std::string&>());
        if (!bytes) return FieldError(where, "data", "is not valid base64 text");
        // A ragged length needs its own check, as the division below would hide it: 10 bytes would
        // pass for 2 ids.
        if (bytes->size() % 4 != 0)
            return FieldError(where, "data",
                              "decodes to " + std::to_string(bytes->size()) +
                                  " bytes, not a whole number of 4-byte tile ids");
        if (bytes->size() / 4 != expected)
            return DataError(where, CountMismatch(bytes->size() / 4, expected));
        ids.reserve(expected);
        for (size_t i = 0; i < bytes->size(); i += 4) {
            // Goes through uint8_t because char may be signed; a byte of 0xFF would otherwise
            // widen to 0xFFFFFFFF and spoil the bits above it.
            auto byte = [&](size_t k) { return uint32_t(uint8_t((*bytes)[i + k])); };
            // Shifts make the result independent of the host's byte order: bytes 05 00 00 80 give
            // 0x80000005.
            ids.push_back(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
        }
        return ids;
    }
    return FieldError(where, "encoding",
                      "is " + Quoted(encoding) + "; only 'csv' and 'base64' are read");
}

}  // namespace engine::tilemap_detail
