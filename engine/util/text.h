#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Whether two names are the same ignoring ASCII case ("leftx" names "LeftX"). Data files,
// replays and the command line name keys, kinds and scenes this way.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// A value quoted from a file into a message: files may hold megabytes in one string, or any
// bytes. At most `maxBytes` of it (cut on a UTF-8 boundary), control bytes shown as '?', and
// when cut, "... (N bytes)" after it.
inline constexpr size_t kExcerptBytes = 64;
std::string Excerpt(std::string_view text, size_t maxBytes = kExcerptBytes);
// The excerpt between single quotes: 'Item_Gld'.
std::string Quoted(std::string_view text, size_t maxBytes = kExcerptBytes);

}  // namespace engine
