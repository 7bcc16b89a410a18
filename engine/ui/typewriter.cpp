/*
 * Animates how many code points of a Text are visible, as a small state machine. The start methods
 * set state_ and progress_, and Update moves progress_ by rate times frame time until it reaches
 * an end. The state is settled before a notice is raised, so a handler can start another animation
 * without it being overwritten when the notice returns.
 */
#include "engine/ui/typewriter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace engine::ui {

// Looks again while the reference is empty, so a Text added after waking is still found.
Text* Typewriter::TextHere() {
    if (!text_) text_ = GetComponent<Text>();
    return text_.get();
}

size_t Typewriter::Total() {
    Text* text = TextHere();
    return text ? text->parsed().codePoints : 0;
}

size_t Typewriter::shownCharacters() const {
    const Text* text = text_.get();
    if (!text) return 0;
    // The visible count may be kAllCharacters, so it is capped at the text's real length.
    return std::min(text->visibleCharacters(), text->parsed().codePoints);
}

void Typewriter::Show(size_t count) {
    if (Text* text = TextHere()) text->SetVisibleCharacters(count);
}

void Typewriter::Awake() {
    TextHere();
}

void Typewriter::ShowText(std::string value) {
    Text* text = TextHere();
    if (!text) return;
    text->SetText(std::move(value));
    if (!typingEnabled_) {
        state_ = State::Idle;
        Show(Text::kAllCharacters);
        onTextShowed.Invoke();
        return;
    }
    StartShowingText();
}

void Typewriter::StartShowingText() {
    if (!TextHere()) return;
    state_ = State::Typing;
    progress_ = 0;
    Show(0);
    // An empty text is shown as soon as it starts.
    if (Total() == 0) {
        state_ = State::Idle;
        onTextShowed.Invoke();
    }
}

void Typewriter::StopShowingText() {
    if (state_ == State::Typing) state_ = State::Idle;
}

void Typewriter::SkipTypewriter() {
    // Skipping while idle or disappearing still shows the whole text, but raises no notice.
    const bool wasTyping = state_ == State::Typing;
    state_ = State::Idle;
    Show(Text::kAllCharacters);
    if (wasTyping) {
        onTypewriterSkipped.Invoke();
        onTextShowed.Invoke();
    }
}

void Typewriter::StartDisappearingText() {
    if (!TextHere()) return;
    state_ = State::Disappearing;
    // Starts from what is visible, so typing cut short at 7 of 20 characters disappears from 7.
    progress_ = static_cast<double>(shownCharacters());
    if (progress_ <= 0) {
        state_ = State::Idle;
        Show(0);
        onTextDisappeared.Invoke();
    }
}

void Typewriter::StopDisappearingText() {
    if (state_ == State::Disappearing) state_ = State::Idle;
}

void Typewriter::Update() {
    if (state_ == State::Idle) return;
    const double step =
        static_cast<double>(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    // Read on each update, so a text replaced during the animation is measured by its new length.
    const size_t total = Total();
    if (state_ == State::Typing) {
        progress_ += step * static_cast<double>(std::max(0.0f, charactersPerSecond));
        if (!std::isfinite(progress_) || progress_ >= static_cast<double>(total)) {
            state_ = State::Idle;
            Show(Text::kAllCharacters);
            onTextShowed.Invoke();
            return;
        }
        // Rounds down, so a character appears once fully earned: 3.9 shows 3. The fraction stays
        // in progress_ for the next frame.
        Show(static_cast<size_t>(progress_));
        return;
    }
    progress_ -= step * static_cast<double>(std::max(0.0f, disappearCharactersPerSecond));
    if (!std::isfinite(progress_) || progress_ <= 0) {
        state_ = State::Idle;
        Show(0);
        onTextDisappeared.Invoke();
        return;
    }
    // Rounds up, so the last character stays until progress_ reaches 0: 0.4 still shows one.
    Show(static_cast<size_t>(std::ceil(progress_)));
}

}  // namespace engine::ui
