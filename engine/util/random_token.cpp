/*
 * Writes four 32-bit std::random_device draws as hex, highest digit first; leading zeros are kept,
 * so the token always has 32 characters.
 */
#include "engine/util/random_token.h"

#include <cstdint>
#include <random>

namespace engine {

std::string RandomToken128() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string token;
    token.reserve(32);
    for (int word = 0; word < 4; ++word) {
        uint32_t bits = device();
        for (int shift = 28; shift >= 0; shift -= 4)
            token.push_back(kDigits[(bits >> shift) & 0xF]);
    }
    return token;
}

}  // namespace engine
