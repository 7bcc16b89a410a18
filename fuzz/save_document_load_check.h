#pragma once

#include <optional>
#include <string>
#include <string_view>

// Takes `text` as the save file's bytes down the path a loaded file goes: the limits
// check, the read over the default document, the load repairs and the board fit; then
// writes the result and reads that back the same way. Refused text is no fault, since
// refusing it is the loader's answer to bad input. Returns the broken invariant, if any:
// board arrays that are not 16 long after the fit, a write that does not read back
// cleanly as the same document, or a read-back document that the repairs change again
// (the next launch would repair it again, drawing a new seed every time).
std::optional<std::string> CheckSaveDocumentLoad(std::string_view text);
