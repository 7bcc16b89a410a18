/*
 * Checks that a typewriter reveals and removes text one character at a time, at set speeds, and
 * raises its notices in the right order. The tests step a fixed number of frames and compare the
 * count of shown characters, the text drawn in the last frame and a list that the listeners fill.
 * Since the clock step is fixed, frame counts translate exactly into characters.
 */
#include "engine/ui/typewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

// The headless clock steps 1/64 s a frame: at 16 characters a second one appears every 4
// frames, and at 32 one goes every 2.
class TypewriterTest : public testing::UiTest {
  protected:
    TypewriterTest() {
        RectTransform& rect = AddRect("label", nullptr, {0, 0}, {1, 1}, {});
        text = &rect.gameObject().AddComponent<Text>();
        text->SetAlignment(TextAlign::Left);
        typewriter = &rect.gameObject().AddComponent<Typewriter>();
        typewriter->charactersPerSecond = 16;
        typewriter->disappearCharactersPerSecond = 32;
        typewriter->onTextShowed.Add([this] { notices.push_back("showed"); });
        typewriter->onTypewriterSkipped.Add([this] { notices.push_back("skipped"); });
        typewriter->onTextDisappeared.Add([this] { notices.push_back("disappeared"); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
    // What the last frame drew, runs joined.
    std::string Drawn() {
        // The commands of one frame are joined in drawing order, because bold and normal parts of
        // a text arrive as separate commands.
        std::string drawn;
        for (const DrawCommand& c : platform.Recording()->Commands())
            if (c.kind == DrawCommand::Kind::Text) drawn += c.text;
        return drawn;
    }

    Text* text = nullptr;
    Typewriter* typewriter = nullptr;
    std::vector<std::string> notices;
};

TEST_F(TypewriterTest, ItTypesOneCodePointAtATimeAndSaysWhenAllIsShown) {
    typewriter->ShowText("<b>가나</b>다");
    struct Step {
        int frames;
        size_t shown;
        std::string drawn;
    };
    // Frames add up over the steps: 4, 8, 11 and 12. After 11 frames the third character is still
    // one frame away, so the count stays at 2.
    for (Step s :
         {Step{4, 1, "가"}, Step{4, 2, "가나"}, Step{3, 2, "가나"}, Step{1, 3, "가나다"}}) {
        Frames(s.frames);
        EXPECT_EQ(typewriter->shownCharacters(), s.shown);
        EXPECT_EQ(Drawn(), s.drawn);
    }
    EXPECT_EQ(notices, (std::vector<std::string>{"showed"}));
    EXPECT_FALSE(typewriter->isShowingText());
}

TEST_F(TypewriterTest, ItTypesOnTheUnscaledClockUnlessToldOtherwise) {
    // With the scale at 0 the unscaled clock still advances, so 4 frames type one character. Once
    // the typewriter follows the scaled clock, 8 more frames add nothing.
    Time::SetTimeScale(0);
    typewriter->ShowText("ab");
    Frames(4);
    EXPECT_EQ(typewriter->shownCharacters(), 1u);
    typewriter->useUnscaledTime = false;
    Frames(8);
    EXPECT_EQ(typewriter->shownCharacters(), 1u);
    // The time scale is global, so a value left at 0 would carry over into later tests.
    Time::SetTimeScale(1);
}

TEST_F(TypewriterTest, SkipStopAndDisappearRaiseTheirNotices) {
    typewriter->ShowText("abcd");
    Frames(4);
    typewriter->StopShowingText();
    Frames(8);
    EXPECT_EQ(typewriter->shownCharacters(), 1u);
    typewriter->SkipTypewriter();
    EXPECT_EQ(notices, (std::vector<std::string>{}));  // not typing: nothing cut short
    typewriter->StartShowingText();
    Frames(4);
    typewriter->SkipTypewriter();
    EXPECT_EQ(typewriter->shownCharacters(), 4u);
    // Cutting the typing short raises "skipped" first and then "showed", as the text is now
    // complete.
    EXPECT_EQ(notices, (std::vector<std::string>{"skipped", "showed"}));

    notices.clear();
    typewriter->StartDisappearingText();
    // Removal runs at 32 characters a second, so 2 frames take one of the four. After the stop,
    // the remaining three need 6 more frames.
    Frames(2);
    EXPECT_EQ(typewriter->shownCharacters(), 3u);
    typewriter->StopDisappearingText();
    Frames(4);
    EXPECT_EQ(typewriter->shownCharacters(), 3u);
    typewriter->StartDisappearingText();
    Frames(6);
    EXPECT_EQ(typewriter->shownCharacters(), 0u);
    EXPECT_EQ(Drawn(), "");
    EXPECT_EQ(notices, (std::vector<std::string>{"disappeared"}));
}

TEST_F(TypewriterTest, WithTypingOffOrNothingToTypeTheTextShowsAtOnce) {
    typewriter->SetTypingEnabled(false);
    // No frame runs in this test, so both notices must come from inside ShowText itself.
    typewriter->ShowText("whole");
    EXPECT_EQ(typewriter->shownCharacters(), 5u);
    typewriter->SetTypingEnabled(true);
    typewriter->ShowText("");
    EXPECT_EQ(notices, (std::vector<std::string>{"showed", "showed"}));
}

}  // namespace
}  // namespace engine::ui
