#pragma once

#include <string>

namespace engine {

// 128 bits from std::random_device as 32 lowercase hex digits: player ids and version tags
// that nobody can guess or count through.
std::string RandomToken128();

}  // namespace engine
