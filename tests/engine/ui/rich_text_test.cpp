/*
 * Checks that rich text source becomes plain text plus runs of one colour and weight, and that
 * Text draws those runs. The parser tests call ParseRichText directly and compare its result with
 * expected values. The drawing tests place a Text on the shared fixture's canvas and read back the
 * recorded draw commands. Style tags need a TextStyleSheet, which the parser takes as a pointer
 * and the drawing tests fetch from the runtime.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

struct RunWant {
    std::string text;
    size_t line;
    std::optional<Color> color;
    bool bold;
};

struct ParseCase {
    const char* source;
    bool markup;
    std::string plain;
    std::vector<RunWant> runs;
};

const Color kRed{1, 0, 0, 1};
// Colours are compared exactly below, so the alpha is written as 0x80 / 255 (about 0.502) and not
// as 0.5.
const Color kHalfGreen{0, 1, 0, 0x80 / 255.0f};
const Color kPower{0.5f, 0.25f, 0, 1};

TEST(RichTextTest, MarkupTurnsIntoRunsAndAnythingElseStaysAsWritten) {
    TextStyleSheet styles;
    styles.Register("PowerStyle", {kPower, true});
    // A run ends where the style or the line changes. In the nested colour row the inner closer
    // brings back the outer red, giving three runs. In the row with line breaks, a break stays in
    // the plain text but belongs to no run and raises the line index by one.
    const std::vector<ParseCase> cases{
        {"plain", true, "plain", {{"plain", 0, std::nullopt, false}}},
        {"<b>A</b>B", true, "AB", {{"A", 0, std::nullopt, true}, {"B", 0, std::nullopt, false}}},
        {"<color=#ff0000>r<color=#00ff0080>g</color>r</color>",
         true,
         "rgr",
         {{"r", 0, kRed, false}, {"g", 0, kHalfGreen, false}, {"r", 0, kRed, false}}},
        {"a<br>b<br/>c\nd",
         true,
         "a\nb\nc\nd",
         {{"a", 0, std::nullopt, false},
          {"b", 1, std::nullopt, false},
          {"c", 2, std::nullopt, false},
          {"d", 3, std::nullopt, false}}},
        {"x<PowerStyle>p</PowerStyle>",
         true,
         "xp",
         {{"x", 0, std::nullopt, false}, {"p", 0, kPower, true}}},
        {"<style=PowerStyle>p</style>", true, "p", {{"p", 0, kPower, true}}},
        // Unknown tags, unknown styles, bad colours, unmatched closers and lone brackets.
        {"<i>a</i> <NoStyle>b <color=red>c</b> 1<2",
         true,
         "<i>a</i> <NoStyle>b <color=red>c</b> 1<2",
         {{"<i>a</i> <NoStyle>b <color=red>c</b> 1<2", 0, std::nullopt, false}}},
        {"<b>bold</b><br>",
         false,
         "<b>bold</b><br>",
         {{"<b>bold</b><br>", 0, std::nullopt, false}}},
    };
    for (const ParseCase& c : cases) {
        RichText parsed;
        ParseRichText(c.source, c.markup, &styles, parsed);
        EXPECT_EQ(parsed.plain, c.plain) << c.source;
        ASSERT_EQ(parsed.runs.size(), c.runs.size()) << c.source;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const TextRun& run = parsed.runs[i];
            // begin and length count bytes of the plain text, so substr can take them as they are.
            EXPECT_EQ(parsed.plain.substr(run.begin, run.length), c.runs[i].text) << c.source;
            EXPECT_EQ(run.line, c.runs[i].line) << c.source;
            EXPECT_EQ(run.color, c.runs[i].color) << c.source;
            EXPECT_EQ(run.bold, c.runs[i].bold) << c.source;
        }
    }
}

TEST(RichTextTest, CodePointsCountCharactersNotBytes) {
    RichText parsed;
    ParseRichText("<b>가나</b>다<br>ab", true, nullptr, parsed);
    // Three Hangul letters and "ab" make 5; the line break is not counted.
    EXPECT_EQ(parsed.codePoints, 5u);
    EXPECT_EQ(parsed.lineCount, 2u);
    // The answer is in bytes: these letters take 3 each in UTF-8, so two of them give 6. Asking
    // for 9 characters of "ab" stops at its 2 bytes.
    EXPECT_EQ(CodePointPrefix("가나다", 2), 6u);
    EXPECT_EQ(CodePointPrefix("ab", 9), 2u);
}

class RichTextDrawTest : public testing::UiTest {
  protected:
    Text& AddText(const std::string& source, TextAlign align) {
        RectTransform& rect = AddRect("text", nullptr, {0, 0}, {1, 1}, {});
        auto& text = rect.gameObject().AddComponent<Text>(source);
        text.SetAlignment(align);
        return text;
    }
};

TEST_F(RichTextDrawTest, RunsDrawSideBySideInTheirColourAndWeightAroundTheAlignment) {
    Text& text = AddText("<b>AB</b><color=#ff0000>C</color>", TextAlign::Center);
    auto& group = text.gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    std::vector<DrawCommand> runs = Texts();
    ASSERT_EQ(runs.size(), 2u);
    // 12 units at 2x: 24 px, 0.6 x 24 per character; the three are centred on x = 640.
    const float glyph = 0.6f * 24;
    EXPECT_EQ(runs[0].text, "AB");
    EXPECT_TRUE(runs[0].bold);
    // 1.5 x 14.4 = 21.6 left of 640 is 618.4, rounded to 618. C starts two glyphs further on, at
    // 647.2, rounded to 647.
    EXPECT_FLOAT_EQ(runs[0].position.x, std::round(640 - 1.5f * glyph));
    EXPECT_EQ(runs[1].text, "C");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_FLOAT_EQ(runs[1].position.x, std::round(640 - 1.5f * glyph + 2 * glyph));
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 0.5f}));
    // Centring is already worked into the position of each run, so the command itself is
    // left-aligned; aligning it again would shift the run.
    EXPECT_EQ(runs[0].align, TextAlign::Left);
}

TEST_F(RichTextDrawTest, PlainTextStillDrawsAsOneCallAndRichTextOffShowsTheMarkup) {
    Text& text = AddText("<b>A</b>", TextAlign::Right);
    text.SetRichText(false);
    std::vector<DrawCommand> calls = Texts();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "<b>A</b>");
    EXPECT_EQ(calls[0].align, TextAlign::Right);
    EXPECT_FALSE(calls[0].bold);
    text.SetRichText(true);
    calls = Texts();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "A");
    EXPECT_TRUE(calls[0].bold);
}

TEST_F(RichTextDrawTest, AStyleRegisteredLaterRestylesTheText) {
    Text& text = AddText("<TimeStyle>t</TimeStyle>", TextAlign::Left);
    // With no such style registered the tag is ordinary text. Registering it must lead to a new
    // parse of the same source, since the test never sets the text again.
    EXPECT_EQ(Texts()[0].text, "<TimeStyle>t</TimeStyle>");
    runtime.Service<TextStyleSheet>().Register("TimeStyle", {kRed, false});
    std::vector<DrawCommand> calls = Texts();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "t");
    EXPECT_EQ(calls[0].color, kRed);
    EXPECT_EQ(text.parsed().codePoints, 1u);
}

}  // namespace
}  // namespace engine::ui
