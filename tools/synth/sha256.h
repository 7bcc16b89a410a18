#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// The SHA-256 digest of `bytes` as 64 lower-case hex digits.
std::string Sha256Hex(const std::vector<uint8_t>& bytes);

}  // namespace synth
