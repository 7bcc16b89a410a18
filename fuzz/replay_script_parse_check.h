#pragma once

#include <optional>
#include <string>
#include <string_view>

// Parses `text` as a replay script. A refused script is no fault, as long as the error
// names the source and a line of it and stays short and printable (a binary file fed as a
// replay must not flood or garble the terminal); a parsed one must hold a timeline the run
// can follow: one event (input or push) for every line that is not blank or a comment, finite times
// from 0 up that never decrease, source lines that only go forward, finite positions and values.
// Returns the broken invariant, if any.
std::optional<std::string> CheckReplayScriptParse(std::string_view text);
