#pragma once

#include <string_view>

namespace engine {

// Whether two names are the same ignoring ASCII case ("leftx" names "LeftX"). Data files,
// replays and the command line name keys, kinds and scenes this way.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace engine
