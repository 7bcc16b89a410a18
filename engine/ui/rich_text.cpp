/*
 * Splits marked-up text into plain characters and a list of runs with one colour and weight each.
 * ParseRichText scans for tags and passes the text between them to Builder, while ApplyTag changes
 * the State that Builder compares with its current run. A tag that ApplyTag refuses goes to
 * Builder as ordinary text. Offsets and lengths are in bytes, and code points are counted apart
 * from them.
 */
#include "engine/ui/rich_text.h"

#include "engine/render/hex_color.h"

namespace engine::ui {

namespace {

bool IsContinuation(char c) {
    // In UTF-8 the bytes after the first of a multi-byte character have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// What is in force at a point of the source: the stacks let closing tags restore what the
// opening tags replaced.
struct State {
    // The bottom entry stands for the text's own colour and must stay, since Builder reads back()
    // without checking; the size tests in ApplyTag keep it.
    std::vector<std::optional<Color>> colors{std::nullopt};
    int bold = 0;
    // Per open style: whether it pushed a colour and whether it turned bold on.
    struct Open {
        std::string name;
        bool pushedColor;
        bool madeBold;
    };
    // Innermost style last. Each entry records what its opening tag changed, so that closing
    // undoes just that.
    std::vector<Open> styles;
};

// Writes the output in step with the scan. A run is opened only when a character arrives, so tags
// with nothing between them leave no empty run, and a tag that changes nothing does not split one.
class Builder {
  public:
    explicit Builder(RichText& out) : out_(out) {
        out_.plain.clear();
        out_.runs.clear();
        out_.lineCount = 1;
        out_.codePoints = 0;
    }

    void Append(std::string_view text, const State& state) {
        for (char c : text) {
            if (c == '\n') {
                Break();
                continue;
            }
            if (!open_ || !Same(state)) Start(state);
            out_.plain += c;
            // Safe to extend the last run, as it always ends where plain ends while open_ is set.
            ++out_.runs.back().length;
            if (!IsContinuation(c)) ++out_.codePoints;
        }
    }

    void Break() {
        out_.plain += '\n';
        ++out_.lineCount;
        // Ends the run without starting another, so a run never spans lines and two breaks in a
        // row add no run between them.
        open_ = false;
    }

  private:
    bool Same(const State& state) const {
        const TextRun& run = out_.runs.back();
        const std::optional<Color>& color = state.colors.back();
        if (run.bold != (state.bold > 0) || run.color.has_value() != color.has_value())
            return false;
        return !color || (run.color->r == color->r && run.color->g == color->g &&
                          run.color->b == color->b && run.color->a == color->a);
    }

    void Start(const State& state) {
        TextRun& run = out_.runs.emplace_back();
        run.begin = out_.plain.size();
        run.line = out_.lineCount - 1;
        run.firstCodePoint = out_.codePoints;
        run.color = state.colors.back();
        run.bold = state.bold > 0;
        open_ = true;
    }

    RichText& out_;
    bool open_ = false;
};

// Applies the tag `tag` (between '<' and '>'); false when it is not one this subset knows,
// so the caller keeps it as text.
bool ApplyTag(std::string_view tag, const TextStyleSheet* styles, State& state, Builder& out) {
    if (tag == "br" || tag == "br/" || tag == "br /") {
        out.Break();
        return true;
    }
    if (tag == "b") {
        ++state.bold;
        return true;
    }
    if (tag == "/b") {
        // A closing tag with nothing to close is refused and so shows as text.
        if (state.bold == 0) return false;
        --state.bold;
        return true;
    }
    if (tag.starts_with("color=")) {
        std::optional<Color> color = ParseHexColor(tag.substr(6));
        if (!color) return false;
        state.colors.push_back(color);
        return true;
    }
    if (tag == "/color") {
        if (state.colors.size() <= 1) return false;
        state.colors.pop_back();
        return true;
    }
    const bool closing = tag.starts_with('/');
    std::string_view name = closing ? tag.substr(1) : tag;
    // Reduces every spelling to the bare name: style=Name, Name, and a plain closing style tag,
    // which takes the name of the innermost open style.
    if (name.starts_with("style="))
        name = name.substr(6);
    else if (name == "style" && closing)
        name =
            state.styles.empty() ? std::string_view{} : std::string_view(state.styles.back().name);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    if (closing) {
        // Styles close strictly innermost first; a closing tag for an outer one is refused while
        // another is open inside it.
        if (state.styles.empty() || state.styles.back().name != name) return false;
        const State::Open& open = state.styles.back();
        // A colour closing tag inside the style may have popped this colour already, hence the
        // size test.
        if (open.pushedColor && state.colors.size() > 1) state.colors.pop_back();
        if (open.madeBold && state.bold > 0) --state.bold;
        state.styles.pop_back();
        return true;
    }
    // Without a style sheet no name is known, so all style tags stay as text.
    const TextStyle* style = styles ? styles->Find(name) : nullptr;
    if (!style) return false;
    if (style->color) state.colors.push_back(style->color);
    if (style->bold) ++state.bold;
    state.styles.push_back({std::string(name), style->color.has_value(), style->bold});
    return true;
}

}  // namespace

void TextStyleSheet::Register(std::string name, TextStyle style) {
    styles_[std::move(name)] = style;
    // The count rises even when a style is replaced by an equal one.
    ++generation_;
}

const TextStyle* TextStyleSheet::Find(std::string_view name) const {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

bool RichText::IsPlain() const {
    if (runs.empty()) return true;
    return runs.size() == 1 && !runs[0].color && !runs[0].bold;
}

void ParseRichText(std::string_view source, bool markup, const TextStyleSheet* styles,
                   RichText& out) {
    Builder builder(out);
    State state;
    size_t i = 0;
    while (i < source.size()) {
        size_t open = markup ? source.find('<', i) : std::string_view::npos;
        if (open == std::string_view::npos) {
            builder.Append(source.substr(i), state);
            break;
        }
        builder.Append(source.substr(i, open - i), state);
        size_t close = source.find('>', open + 1);
        size_t nextOpen = source.find('<', open + 1);
        // A '<' with no '>' before the next '<' is a lone character. Scanning resumes right after
        // it, so in "a < b <b>c" the first one is shown and the real tag is still found.
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            builder.Append(source.substr(open, 1), state);
            i = open + 1;
            continue;
        }
        std::string_view tag = source.substr(open + 1, close - open - 1);
        if (!ApplyTag(tag, styles, state, builder))
            builder.Append(source.substr(open, close - open + 1), state);
        i = close + 1;
    }
}

size_t CodePointPrefix(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // Stops at the first byte of the character after the prefix, so no character is cut: for
        // "aéb" and a count of 2 it returns 3, as é takes two bytes. Line breaks count here,
        // unlike in RichText::codePoints.
        if (seen == count) return i;
        ++seen;
    }
    return text.size();
}

size_t CountCodePoints(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if (!IsContinuation(c)) ++n;
    return n;
}

}  // namespace engine::ui
