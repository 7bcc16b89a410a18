/*
 * Checks DecodeBase64 with a table that pairs each text with its bytes, or with nullopt where the
 * text must be refused.
 */
#include "engine/tilemap/tile_data_decoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine::tilemap_detail {
namespace {

TEST(DecodeBase64, PaddingIsOptionalAndWhitespaceSkippedButStrayCharactersFail) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // Each character carries 6 bits, so TWE holds 18, enough for two bytes, while a lone T holds
    // 6. Bytes that include a zero need the explicit length 4, as a C string would end there.
    const Case cases[] = {
        {"", std::string()},
        {"TWFu", std::string("Man")},
        {"TWE=", std::string("Ma")},
        {"TWE", std::string("Ma")},
        {"TQ==", std::string("M")},
        {" TW\nFu\r\n", std::string("Man")},
        {"AAEC/w==", std::string("\x00\x01\x02\xff", 4)},
        {"T", std::nullopt},     // a lone character holds no whole byte
        {"TW-u", std::nullopt},  // url-safe alphabet is not what the editor writes
        {"TQ==TQ==", std::nullopt},
        {"TQ===", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeBase64(c.text), c.bytes) << '"' << c.text << '"';
}

}  // namespace
}  // namespace engine::tilemap_detail
