#pragma once

#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"

namespace engine::ui {

class Text;

// Shows the Text on its object one code point at a time and takes it away the same way.
//
//   ShowText(s)            sets the text and types it from its first character (at once,
//                          whole, while typing is switched off)
//   StartShowingText()     types the present text again from its start
//   StopShowingText()      holds typing where it is
//   SkipTypewriter()       shows the whole text now
//   StartDisappearingText() takes the shown characters away from the last one back
//   StopDisappearingText() holds that where it is
//
// `charactersPerSecond` and `disappearCharactersPerSecond` are rates in code points (a Hangul
// syllable counts once, markup not at all), run on the engine's clock, unscaled unless
// `useUnscaledTime` is off, so a paused game still types its popups. Notices: onTextShowed
// when the last character appears (typed or skipped), onTypewriterSkipped on a skip that
// cut typing short, onTextDisappeared when the last character goes.
class Typewriter final : public Component {
  public:
    float charactersPerSecond = 40;
    float disappearCharactersPerSecond = 80;
    bool useUnscaledTime = true;

    Delegate<void()> onTextShowed;
    Delegate<void()> onTypewriterSkipped;
    Delegate<void()> onTextDisappeared;

    void ShowText(std::string text);
    void StartShowingText();
    void StopShowingText();
    void SkipTypewriter();
    void StartDisappearingText();
    void StopDisappearingText();

    bool typingEnabled() const { return typingEnabled_; }
    void SetTypingEnabled(bool on) { typingEnabled_ = on; }
    bool isShowingText() const { return state_ == State::Typing; }
    bool isDisappearing() const { return state_ == State::Disappearing; }
    // Code points shown now.
    size_t shownCharacters() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    enum class State { Idle, Typing, Disappearing };

    Text* TextHere();
    size_t Total();
    void Show(size_t count);

    Ref<Text> text_;
    State state_ = State::Idle;
    bool typingEnabled_ = true;
    double progress_ = 0;  // code points, fractional, of the running animation
};

}  // namespace engine::ui
