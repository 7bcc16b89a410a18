#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words of a command line as the fuzzer writes it: every space and every line break
// ends a word, so two in a row give an empty word (as `tessera --log ""` would).
std::vector<std::string> SplitCommandLineWords(std::string_view text);

// Parses the words of `text` as the program's arguments. A refused command line is no fault
// when it says why, naming the option or quoting the word at fault; an accepted one must hold no
// option the run cannot honour together (frames and seconds both, a replay or the bot without
// --headless, a screenshot without a frame to keep, catalog without a seed) and no count below
// zero. Returns the broken invariant, if any.
std::optional<std::string> CheckCommandLineParse(std::string_view text);
