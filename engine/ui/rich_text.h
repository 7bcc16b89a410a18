#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/math/color.h"

namespace engine::ui {

// What a named style puts on the text it encloses: a colour (none keeps the colour around it)
// and bold.
struct TextStyle {
    std::optional<Color> color;
    bool bold = false;
};

// The named styles rich text may use, by name. Content registers them (one per blessing tag,
// "PowerStyle" and so on, from the tag colours); a text parses against the sheet as it is when
// its text is set, and again when the sheet changes.
class TextStyleSheet : public RuntimeService {
  public:
    TextStyleSheet() = default;
    explicit TextStyleSheet(Runtime&) {}

    // Replaces a style of the same name.
    void Register(std::string name, TextStyle style);
    // Null when no style has that name.
    const TextStyle* Find(std::string_view name) const;
    // Grows with every Register, so texts know to parse again.
    uint64_t generation() const { return generation_; }

  private:
    std::map<std::string, TextStyle, std::less<>> styles_;
    uint64_t generation_ = 1;
};

// One stretch of shown text drawn in one colour and weight, within one line.
struct TextRun {
    size_t begin = 0;   // byte offset into RichText::plain
    size_t length = 0;  // bytes
    size_t line = 0;
    size_t firstCodePoint = 0;   // code points of plain before the run, line breaks not counted
    std::optional<Color> color;  // none: the text's own colour
    bool bold = false;
};

// A text with its markup resolved: the characters shown and how each run of them is drawn.
struct RichText {
    std::string plain;          // markup removed; a line break is '\n'
    std::vector<TextRun> runs;  // in order, covering plain except its '\n's
    size_t lineCount = 1;
    size_t codePoints = 0;  // of plain, line breaks not counted

    // Whether it draws as one plain string: a single run without colour or weight.
    bool IsPlain() const;
};

// Parses the markup subset:
//
//   <color=#RRGGBBAA> or <color=#RRGGBB> ... </color>   colour (nests; </color> restores)
//   <b> ... </b>                                        bold
//   <br>, <br/>, <br />                                 line break (as is '\n')
//   <style=Name> ... </style>, <Name> ... </Name>       a style of `styles` by name
//
// Tags are case-sensitive. Anything that is not one of these (an unknown tag or style, a bad
// colour, a lone '<') stays in the text as written, so a mistake shows instead of vanishing.
// With `markup` false the whole source is plain text (only '\n' breaks lines).
void ParseRichText(std::string_view source, bool markup, const TextStyleSheet* styles,
                   RichText& out);

// The byte length of the first `count` code points of `text` (all of it when shorter).
size_t CodePointPrefix(std::string_view text, size_t count);
// Code points in `text`: bytes that do not continue a sequence.
size_t CountCodePoints(std::string_view text);

}  // namespace engine::ui
