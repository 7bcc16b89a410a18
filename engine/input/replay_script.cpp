/*
 * Turns replay text into timed platform events and push notifications, and queues the events on
 * the null platform. Parse goes line by line: it cuts comments, splits words, checks the time and
 * hands the words to ParsePush or LineParser, which answer with an empty string for success or
 * with the problem as text. The first problem ends the parse with source name and line number, so
 * a partly read script is not returned. Events and pushes sit in separate lists but share one
 * rule, that times must not decrease down the file.
 */
#include "engine/input/replay_script.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/platform/null/null_platform.h"
#include "engine/util/read_file.h"
#include "engine/util/text.h"

namespace engine {
namespace {

// The words are views into the line, so the text behind it must outlive them. Carriage returns
// count as blanks, which lets files with CRLF line ends parse like the others, and a run of blanks
// yields no empty words.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Only plain finite decimals: from_chars would also take "inf" and "nan".
std::optional<double> ParseNumber(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses trailing characters such as the "s" in "0.5s". A number too large for
    // a double, like 1e999, fails through ec.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Takes a minus sign, so a caller that needs a non-negative number has to check for itself.
std::optional<int> ParseInt(std::string_view word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// A word quoted back in an error: cut short, and with anything unprintable written as \xHH,
// so a binary file fed as a replay cannot flood or garble the terminal.
std::string Quote(std::string_view word) {
    // Counts bytes of the word, not of the output: an escaped byte takes four characters, so 40
    // bytes can print as 160. A 100-byte word ends with "(cut from 100 bytes)".
    constexpr size_t kMostShown = 40;
    std::string out = "'";
    for (size_t i = 0; i < word.size() && i < kMostShown; ++i) {
        // Where char is signed, a byte such as 0xE9 would be negative and the shift below would
        // index outside kHex.
        unsigned char c = static_cast<unsigned char>(word[i]);
        // The backslash is escaped as well, so a literal \x41 in the file cannot pass for an
        // escaped byte.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out += "'";
    if (word.size() > kMostShown) out += " (cut from " + std::to_string(word.size()) + " bytes)";
    return out;
}

// Reads the event words of one line (after the time); returns the problem, if any.
class LineParser {
  public:
    // Takes the whole line's words, time included: index 0 is the time, 1 the event and 2 its
    // first argument. Parse reads index 1 unchecked, so the caller must have made sure of two
    // words.
    explicit LineParser(std::vector<std::string_view> words) : words_(std::move(words)) {}

    // An empty result means success. After a problem `out` may already be partly filled, since
    // several parsers write it before checking for extra words, so the caller must drop it.
    std::string Parse(PlatformEvent& out) {
        std::string_view kind = words_[1];
        if (EqualsIgnoringCase(kind, "key")) return ParseKey(out);
        if (EqualsIgnoringCase(kind, "button")) return ParseButton(out);
        if (EqualsIgnoringCase(kind, "axis")) return ParseAxis(out);
        if (EqualsIgnoringCase(kind, "gamepad")) return ParseGamepad(out);
        if (EqualsIgnoringCase(kind, "joystick")) return ParseJoystick(out);
        if (EqualsIgnoringCase(kind, "pointer")) return ParsePointer(out);
        if (EqualsIgnoringCase(kind, "focus")) return ParseSwitch(out, PlatformEvent::Type::Focus);
        if (EqualsIgnoringCase(kind, "pause")) return ParseSwitch(out, PlatformEvent::Type::Pause);
        if (EqualsIgnoringCase(kind, "quit")) {
            out = PlatformEvent::MakeQuit();
            return NoMoreAfter(2);
        }
        // The list names push although no branch here handles it: ReplayScript::Parse takes those
        // lines before this class sees them.
        return "unknown event " + Quote(kind) +
               " (expected key, button, axis, gamepad, joystick, pointer, focus, pause, push or "
               "quit)";
    }

  private:
    // The word at `index`, or null after writing what was expected into `error`.
    const std::string_view* Need(size_t index, std::string_view what, std::string& error) {
        if (index < words_.size()) return &words_[index];
        // Quotes the word before the gap, so earlier indexes must have been asked for first. The
        // line "0.5 key" gives: missing a key name after 'key'.
        error = "missing " + std::string(what) + " after " + Quote(words_[index - 1]);
        return nullptr;
    }

    std::string NoMoreAfter(size_t count) {
        // `count` includes the time. For "1 quit now" it is 2 against three words, so 'now' is
        // reported as unexpected.
        if (words_.size() <= count) return {};
        // The event word needs no Quote here, as it has already matched a known name.
        return "unexpected " + Quote(words_[count]) + " after the " + std::string(words_[1]) +
               " event";
    }

    // "down" or "up" at `index`.
    std::string ParseDownUp(size_t index, bool& down) {
        std::string error;
        const std::string_view* word = Need(index, "down or up", error);
        if (!word) return error;
        if (EqualsIgnoringCase(*word, "down")) {
            down = true;
        } else if (EqualsIgnoringCase(*word, "up")) {
            down = false;
        } else {
            return "expected down or up, got " + Quote(*word);
        }
        // Also checks the end of the line, so ParseKey and ParseButton need no check of their own.
        return NoMoreAfter(index + 1);
    }

    std::string ParseKey(PlatformEvent& out) {
        std::string error;
        const std::string_view* name = Need(2, "a key name", error);
        if (!name) return error;
        Key key = KeyFromName(*name);
        // Key::Unknown doubles as the lookup's failure value, so a script cannot press it by name
        // either.
        if (key == Key::Unknown) return "unknown key " + Quote(*name);
        bool down = false;
        if (std::string problem = ParseDownUp(3, down); !problem.empty()) return problem;
        out = PlatformEvent::MakeKey(key, down);
        return {};
    }

    std::string ParseButton(PlatformEvent& out) {
        std::string error;
        const std::string_view* name = Need(2, "a gamepad button name", error);
        if (!name) return error;
        GamepadButton button;
        if (!GamepadButtonFromName(*name, button)) return "unknown gamepad button " + Quote(*name);
        bool down = false;
        if (std::string problem = ParseDownUp(3, down); !problem.empty()) return problem;
        out = PlatformEvent{};
        out.type =
            down ? PlatformEvent::Type::GamepadButtonDown : PlatformEvent::Type::GamepadButtonUp;
        out.button = button;
        return {};
    }

    std::string ParseAxis(PlatformEvent& out) {
        std::string error;
        const std::string_view* name = Need(2, "a gamepad axis name", error);
        if (!name) return error;
        GamepadAxis axis;
        if (!GamepadAxisFromName(*name, axis)) return "unknown gamepad axis " + Quote(*name);
        const std::string_view* valueWord = Need(3, "an axis value", error);
        if (!valueWord) return error;
        std::optional<double> value = ParseNumber(*valueWord);
        if (!value) return "bad axis value " + Quote(*valueWord) + " (expected a number)";
        // Refused rather than clamped, so a typo such as 10 for 1.0 is reported instead of playing
        // as a full push. InputDeviceState would clamp it silently.
        if (*value < -1 || *value > 1)
            return "axis value " + Quote(*valueWord) + " is outside -1..1";
        out = PlatformEvent{};
        out.type = PlatformEvent::Type::GamepadAxisMoved;
        out.axis = axis;
        out.value = float(*value);
        return NoMoreAfter(4);
    }

    std::string ParseGamepad(PlatformEvent& out) {
        std::string error;
        const std::string_view* word = Need(2, "connected or disconnected", error);
        if (!word) return error;
        out = PlatformEvent{};
        if (EqualsIgnoringCase(*word, "connected")) {
            out.type = PlatformEvent::Type::GamepadConnected;
        } else if (EqualsIgnoringCase(*word, "disconnected")) {
            out.type = PlatformEvent::Type::GamepadDisconnected;
        } else {
            return "expected connected or disconnected, got " + Quote(*word);
        }
        return NoMoreAfter(3);
    }

    // "joystick connected|disconnected" or "joystick <axis> <value>".
    std::string ParseJoystick(PlatformEvent& out) {
        std::string error;
        const std::string_view* word =
            Need(2, "connected, disconnected or a joystick axis name", error);
        if (!word) return error;
        // Reset before the word is known, so each branch below sets only the fields it needs.
        out = PlatformEvent{};
        if (EqualsIgnoringCase(*word, "connected")) {
            out.type = PlatformEvent::Type::JoystickConnected;
            return NoMoreAfter(3);
        }
        if (EqualsIgnoringCase(*word, "disconnected")) {
            out.type = PlatformEvent::Type::JoystickDisconnected;
            return NoMoreAfter(3);
        }
        JoystickAxis axis;
        // Looked up after the two connection words, which therefore win over an axis of the same
        // name.
        if (!JoystickAxisFromName(*word, axis))
            return "expected connected, disconnected or a joystick axis (StickX, StickY), got " +
                   Quote(*word);
        const std::string_view* valueWord = Need(3, "an axis value", error);
        if (!valueWord) return error;
        std::optional<double> value = ParseNumber(*valueWord);
        if (!value) return "bad axis value " + Quote(*valueWord) + " (expected a number)";
        if (*value < -1 || *value > 1)
            return "axis value " + Quote(*valueWord) + " is outside -1..1";
        out.type = PlatformEvent::Type::JoystickAxisMoved;
        out.joystickAxis = axis;
        out.value = float(*value);
        return NoMoreAfter(4);
    }

    // The coordinates are required for up and move as well as down, and the id may be left out. In
    // "0.5 pointer down 100 200 1" x is at index 3, y at 4 and the id at 5.
    std::string ParsePointer(PlatformEvent& out) {
        std::string error;
        const std::string_view* word = Need(2, "down, up or move", error);
        if (!word) return error;
        out = PlatformEvent{};
        if (EqualsIgnoringCase(*word, "down")) {
            out.type = PlatformEvent::Type::PointerDown;
        } else if (EqualsIgnoringCase(*word, "up")) {
            out.type = PlatformEvent::Type::PointerUp;
        } else if (EqualsIgnoringCase(*word, "move")) {
            out.type = PlatformEvent::Type::PointerMove;
        } else {
            return "expected down, up or move, got " + Quote(*word);
        }
        const std::string_view* xWord = Need(3, "the pointer's x", error);
        if (!xWord) return error;
        const std::string_view* yWord = Need(4, "the pointer's y", error);
        if (!yWord) return error;
        std::optional<double> x = ParseNumber(*xWord);
        std::optional<double> y = ParseNumber(*yWord);
        if (!x) return "bad pointer x " + Quote(*xWord) + " (expected a number)";
        if (!y) return "bad pointer y " + Quote(*yWord) + " (expected a number)";
        // A position is kept as floats; one past their range would turn into infinity.
        constexpr double kFloatMax = double(std::numeric_limits<float>::max());
        if (std::abs(*x) > kFloatMax) return "pointer x " + Quote(*xWord) + " is out of range";
        if (std::abs(*y) > kFloatMax) return "pointer y " + Quote(*yWord) + " is out of range";
        out.position = Vec2(float(*x), float(*y));
        // Without a sixth word the event keeps the id it was built with. The final check allows
        // six words, which suits both forms.
        if (words_.size() > 5) {
            std::optional<int> id = ParseInt(words_[5]);
            if (!id || *id < 0)
                return "bad pointer id " + Quote(words_[5]) + " (expected a whole number >= 0)";
            out.pointerId = *id;
        }
        return NoMoreAfter(6);
    }

    // Expects Focus or Pause as `type`; whatever is not Focus builds a pause event.
    std::string ParseSwitch(PlatformEvent& out, PlatformEvent::Type type) {
        std::string error;
        const std::string_view* word = Need(2, "on or off", error);
        if (!word) return error;
        bool on = false;
        if (EqualsIgnoringCase(*word, "on")) {
            on = true;
        } else if (!EqualsIgnoringCase(*word, "off")) {
            return "expected on or off, got " + Quote(*word);
        }
        out = type == PlatformEvent::Type::Focus ? PlatformEvent::MakeFocus(on)
                                                 : PlatformEvent::MakePause(on);
        return NoMoreAfter(3);
    }

    // Views into the replay text, not copies, so a parser must not outlive that text.
    std::vector<std::string_view> words_;
};

// Used for messages only: the stream's default six significant digits show 12.3456789 as 12.3457,
// and 1.5 without the trailing zeros std::to_string would add.
std::string FormatTime(double t) {
    std::ostringstream out;
    out << t;
    return out.str();
}

// "push <link or -> <title words> [| <body words>]": the words after the link, joined by
// single spaces, up to a lone "|" are the title, the rest the body.
std::string ParsePush(const std::vector<std::string_view>& words, PushNotification& out) {
    // Index 0 is the time, 1 the word push and 2 the link, so fewer than three words means no
    // link. The title is checked after the loop.
    if (words.size() < 3) return "missing link after push (a link, or - for none)";
    out.link = words[2] == "-" ? std::string() : std::string(words[2]);
    std::string* into = &out.title;
    for (size_t i = 3; i < words.size(); ++i) {
        // Just the first lone "|" switches to the body; a later one is kept as a body word, and
        // "a|b" is an ordinary word. For "2 push - Hello there | See you" the link is empty, the
        // title "Hello there" and the body "See you".
        if (words[i] == "|" && into == &out.title) {
            into = &out.body;
            continue;
        }
        if (!into->empty()) *into += ' ';
        *into += words[i];
    }
    // A body is optional but a title is not: "2 push - | text" fails here.
    if (out.title.empty()) return "missing title after the push's link";
    return {};
}

}  // namespace

Result<ReplayScript> ReplayScript::Parse(std::string_view text, std::string_view sourceName) {
    ReplayScript script;
    int lineNumber = 0;
    int previousLine = 0;
    double previousTime = 0;
    size_t start = 0;
    // With <= the piece after the last newline is still visited, even when empty. The loop ends
    // because start then becomes text.size() + 1. Empty text makes one pass and gives an empty
    // script.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Measured before the comment is cut, so a long comment counts too. The message gives the
        // length and not the content.
        if (line.size() > kReplayMaxLineBytes) {
            return Error(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": line of " +
                             std::to_string(line.size()) + " bytes is longer than the " +
                             std::to_string(kReplayMaxLineBytes) + " a replay line may be",
                         ErrorKind::InvalidArgument);
        }

        // A # starts a comment wherever it stands, even inside a word, so a push's link or text
        // ends at one.
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string_view> words = SplitWords(line);
        // Skipped lines have already been counted, so reported line numbers match the file.
        if (words.empty()) continue;

        auto fail = [&](const std::string& message) {
            return Error(
                std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + message,
                ErrorKind::InvalidArgument);
        };
        std::optional<double> time = ParseNumber(words[0]);
        if (!time) return fail("bad time " + Quote(words[0]) + " (expected seconds, e.g. 0.5)");
        if (*time < 0) return fail("time " + Quote(words[0]) + " is negative");
        if (previousLine > 0 && *time < previousTime) {
            return fail("time " + Quote(words[0]) + " is earlier than " + FormatTime(previousTime) +
                        " on line " + std::to_string(previousLine) + " (times must not decrease)");
        }
        if (words.size() < 2) return fail("missing event after the time");
        // Split off here because a push becomes a PushNotification and not a PlatformEvent. It
        // moves previousTime forward all the same, so an event after it cannot be earlier.
        if (EqualsIgnoringCase(words[1], "push")) {
            Push push;
            push.time = *time;
            push.line = lineNumber;
            if (std::string problem = ParsePush(words, push.notification); !problem.empty())
                return fail(problem);
            script.pushes_.push_back(std::move(push));
            previousLine = lineNumber;
            previousTime = *time;
            continue;
        }

        Entry entry;
        entry.time = *time;
        entry.line = lineNumber;
        // Moving the words hands over the vector alone; the characters stay in `text`. `words`
        // must not be used after this.
        if (std::string problem = LineParser(std::move(words)).Parse(entry.event); !problem.empty())
            return fail(problem);
        script.entries_.push_back(entry);
        previousLine = lineNumber;
        previousTime = *time;
    }
    return script;
}

Result<ReplayScript> ReplayScript::Load(const std::filesystem::path& file) {
    // The size limit goes to the reader, and its error is passed on unchanged, without a line
    // number.
    Result<std::string> text = ReadRegularFile(file, kReplayMaxFileBytes, "replay");
    if (!text) return text.error();
    // `text` ends with this function, which is fine because the script keeps numbers, enum values
    // and its own strings, not views into it.
    return Parse(text.value(), file.string());
}

// Hands over the events in file order, each with its own time. The script is left unchanged, and
// its pushes are not queued here.
void ReplayScript::ScheduleOn(NullPlatform& platform) const {
    for (const Entry& entry : entries_)
        platform.QueueEvent(entry.time, entry.event);
}

}  // namespace engine
