/*
 * Splits a text into argument words, runs the command line parser over them and tests the outcome.
 * A refusal is judged by its message alone, an accepted line by the options it yields, and the
 * first broken rule ends the check.
 */
#include "fuzz/command_line_parse_check.h"

#include <cmath>

#include "app/command_line.h"

std::vector<std::string> SplitCommandLineWords(std::string_view text) {
    std::vector<std::string> words;
    if (text.empty()) return words;
    size_t start = 0;
    // The loop goes one step past the last byte so that the end of the text closes the final word:
    // "a b" gives two words, and "a " gives "a" and an empty one. Without the return above, an
    // empty text would give one empty word.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
            words.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

namespace {

// A refusal points at what to change: an option it names, or a word of the line quoted.
bool NamesWhatIsAtFault(const std::vector<std::string>& words, const std::string& error) {
    if (error.find("--") != std::string::npos) return true;
    // Words are looked for with their quotes, so a bare mention does not count, and an empty word
    // matches only where the message holds ''.
    for (const std::string& word : words)
        if (error.find("'" + word + "'") != std::string::npos) return true;
    return false;
}

}  // namespace

std::optional<std::string> CheckCommandLineParse(std::string_view text) {
    const std::vector<std::string> words = SplitCommandLineWords(text);
    tessera::ParsedCommandLine parsed = tessera::ParseCommandLine(words);
    if (!parsed.error.empty()) {
        if (!NamesWhatIsAtFault(words, parsed.error))
            return "a refusal names neither an option nor a word: " + parsed.error.substr(0, 80);
        return std::nullopt;
    }
    const tessera::AppOptions& o = parsed.options;
    if (o.frames && o.seconds) return std::string("accepted both --frames and --seconds");
    if (o.replay && !o.headless) return std::string("accepted --replay without --headless");
    if (o.autoplay && !o.headless) return std::string("accepted --autoplay without --headless");
    if (o.autoplay && o.replay) return std::string("accepted both --autoplay and --replay");
    if (o.screenshot && !o.frames && !o.seconds)
        return std::string("accepted --screenshot with no frame to keep");
    if (o.command == "catalog" && !o.seed) return std::string("accepted catalog without a seed");
    if (o.frames && *o.frames < 0) return "accepted --frames " + std::to_string(*o.frames);
    // Infinity would pass the >= 0 test alone, so isfinite has to turn it away; zero is accepted.
    if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds >= 0))
        return "accepted --seconds " + std::to_string(*o.seconds);
    if (o.floor && *o.floor < 0) return "accepted --floor " + std::to_string(*o.floor);
    return std::nullopt;
}
