/*
 * Cuts a comma-separated text into entries and turns each into an item id, an optional tag and a
 * slot. The first bad entry empties the list and fills the error, so a caller gets either the full
 * list or a message.
 */
#include "app/blessing_list.h"

#include <charconv>

namespace tessera {

namespace {

// Succeeds only when the number uses up the whole text: "12x" stops early and fails, and so does a
// value too large for an int.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

ParsedBlessingList ParseBlessingList(std::string_view text) {
    ParsedBlessingList result;
    size_t start = 0;
    // With <= an empty last piece still gets its turn, so empty text and a trailing comma, as in
    // "1001@0,", are errors.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view entry = text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto fail = [&](const std::string& why) {
            result.entries.clear();
            result.error = "--blessings entry '" + std::string(entry) + "': " + why;
            return result;
        };
        size_t at = entry.find('@');
        if (at == std::string_view::npos) return fail("expected <item id>[:<tag>]@<slot>");
        std::string_view head = entry.substr(0, at);
        BlessingPlacementEntry parsed;
        if (!ParseInt(entry.substr(at + 1), parsed.slot) || parsed.slot < 0 || parsed.slot > 15)
            return fail("the slot must be a whole number from 0 to 15");
        // In "1001:Power@0" the head is "1001:Power" and the colon is at 4. Without a colon,
        // substr takes the whole head as the id.
        size_t colon = head.find(':');
        if (!ParseInt(head.substr(0, colon), parsed.itemId) || parsed.itemId <= 0)
            return fail("the item id must be a whole number above 0");
        if (colon != std::string_view::npos) {
            parsed.tag = ParseEnum<BlessTag>(head.substr(colon + 1));
            if (!parsed.tag)
                return fail("unknown tag '" + std::string(head.substr(colon + 1)) +
                            "' (Power, Time, Chance, Scale, Oblivion, Joker)");
        }
        result.entries.push_back(parsed);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return result;
}

}  // namespace tessera
