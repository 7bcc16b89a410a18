/*
 * Parses a text as a replay script and holds the result against a separate, simpler reading of the
 * same text. For a refusal, CheckError tests the form of the message and the line number in it.
 * For a parsed script, the input entries and the pushes are walked in turn, and their total is
 * then compared with a plain count of the lines that hold something.
 */
#include "fuzz/replay_script_parse_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/input/replay_script.h"
#include "engine/util/result.h"

namespace {

// Given to the parser as the name of the source and expected back at the front of its errors, so
// both uses must share one value.
constexpr std::string_view kSource = "fuzz.replay";

// An error quotes at most two short excerpts of the offending words besides its fixed text.
constexpr size_t kMaxErrorBytes = 400;

// The lines of `text` holding something before any '#': each is one event or an error.
int EventLines(std::string_view text) {
    int lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        // On the last line find gives npos, which min turns into the size of the text. The next
        // start then lies past the end and stops the loop.
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // Without a '#', find gives npos and the whole line is kept; with one in first place
        // nothing is left and the line does not count.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) ++lines;
        start = end + 1;
    }
    return lines;
}

// The highest line number an error may name. A final line break opens one more line, so "a\n"
// gives 2, and an empty text gives 1.
int LineCount(std::string_view text) {
    return int(std::count(text.begin(), text.end(), '\n')) + 1;
}

// "fuzz.replay:<line>: <problem>", short and printable whatever bytes the script held.
std::optional<std::string> CheckError(std::string_view text, const std::string& message) {
    const std::string prefix = std::string(kSource) + ":";
    if (!message.starts_with(prefix))
        return "an error does not name the source: " + message.substr(0, 80);
    int line = 0;
    const char* digits = message.data() + prefix.size();
    const char* last = message.data() + message.size();
    // Reading stops at the first character that is no digit: "fuzz.replay:3: bad" gives 3 and
    // leaves end at ": bad". A number too large for int sets ec and is refused below.
    auto [end, ec] = std::from_chars(digits, last, line);
    if (ec != std::errc() || !std::string_view(end, size_t(last - end)).starts_with(": ") ||
        line < 1 || line > LineCount(text))
        return "an error does not name a line of the script: " + message.substr(0, 80);
    if (message.size() > kMaxErrorBytes)
        return "an error of " + std::to_string(message.size()) + " bytes: " + message.substr(0, 80);
    for (char c : message) {
        // The casts matter where char is signed: a byte from 0x80 up would be negative there. Such
        // bytes are refused as well, so UTF-8 text may not be echoed raw.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return "an error echoes an unprintable byte: " + message.substr(0, 80);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckReplayScriptParse(std::string_view text) {
    engine::Result<engine::ReplayScript> parsed = engine::ReplayScript::Parse(text, kSource);
    if (!parsed) return CheckError(text, parsed.error().message);
    // Starting from 0 makes the order test refuse a negative first time too; equal times pass.
    double previousTime = 0;
    int previousLine = 0;
    for (const engine::ReplayScript::Entry& entry : parsed.value().entries()) {
        if (!std::isfinite(entry.time) || entry.time < previousTime)
            return "line " + std::to_string(entry.line) + " has a time out of order";
        // Strictly greater, so one line cannot yield two input entries.
        if (entry.line <= previousLine)
            return "line " + std::to_string(entry.line) + " follows line " +
                   std::to_string(previousLine);
        const engine::Vec2& at = entry.event.position;
        if (!std::isfinite(at.x) || !std::isfinite(at.y))
            return "line " + std::to_string(entry.line) + " has a pointer position off the map";
        if (!std::isfinite(entry.event.value))
            return "line " + std::to_string(entry.line) + " has an axis value that is no number";
        previousTime = entry.time;
        previousLine = entry.line;
    }
    for (const engine::ReplayScript::Push& push : parsed.value().pushes()) {
        if (!std::isfinite(push.time) || push.time < 0)
            return "line " + std::to_string(push.line) + " has a time out of order";
        if (push.notification.title.empty())
            return "line " + std::to_string(push.line) + " holds a push without a title";
    }
    // Push lines are events too, kept beside the input.
    const int events = int(parsed.value().entries().size() + parsed.value().pushes().size());
    // Catches lines that were dropped or read twice: three event lines that gave two entries and
    // no push compare as 2 against 3.
    if (events != EventLines(text))
        return std::to_string(EventLines(text)) + " lines hold an event but " +
               std::to_string(events) + " were read";
    return std::nullopt;
}
