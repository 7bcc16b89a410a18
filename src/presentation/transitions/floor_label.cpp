/*
 * Copies a pattern character by character, replacing "{0}" with the number and halting at the
 * first malformed part. "B{0}" with 4 gives "B4".
 */
#include "presentation/transitions/floor_label.h"

engine::Result<std::string> FormatWithOneNumber(std::string_view pattern, int number) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before single ones, so "{{0}}" comes out as the text "{0}" and
        // not as a number.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close == std::string_view::npos)
                return engine::Error("Input string was not in a correct format.");
            std::string_view inside = pattern.substr(i + 1, close - i - 1);
            // An alignment or format part after the index is not used by floor labels.
            std::string_view index = inside.substr(0, inside.find_first_of(",:"));
            // The index must be exactly "0". "{1}" gets the out-of-range message, "{}" and "{x}"
            // the format one. "{0:D2}" passes, but its format is dropped: 5 gives "5".
            if (index != "0") {
                bool digits = !index.empty() &&
                              index.find_first_not_of("0123456789") == std::string_view::npos;
                return engine::Error(digits ? "Index (zero based) must be greater than or equal "
                                              "to zero and less than the size of the argument "
                                              "list."
                                            : "Input string was not in a correct format.");
            }
            out += std::to_string(number);
            // Jumps to the closing brace; the loop's own step then moves past it.
            i = close;
        } else if (c == '}') {
            return engine::Error("Input string was not in a correct format.");
        } else {
            out += c;
        }
    }
    return out;
}
