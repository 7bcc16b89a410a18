/*
 * Keeps a whole UTF-8 text and a count of its visible code points, which Advance raises while
 * typing and lowers while disappearing. The two modes exclude each other, and with neither set
 * Advance does nothing. Bytes are cut only in visibleText.
 */
#include "presentation/messages/typewriter.h"

#include <cmath>

namespace {

// UTF-8 continuation bytes look like 10xxxxxx; "é" is C3 A9, two bytes but one counted character.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

size_t CodePoints(const std::string& text) {
    size_t count = 0;
    for (unsigned char byte : text)
        if (!IsContinuation(byte)) ++count;
    return count;
}

}  // namespace

void Typewriter::ShowText(const std::string& text, bool restart) {
    text_ = text;
    length_ = CodePoints(text);
    carry_ = 0;
    disappearing_ = false;
    typing_ = restart && length_ > 0;
    visible_ = restart ? 0 : length_;
}

void Typewriter::StopShowing() {
    if (!typing_) return;
    typing_ = false;
    visible_ = length_;
}

void Typewriter::StartDisappearing() {
    typing_ = false;
    carry_ = 0;
    disappearing_ = true;
    if (visible_ == 0) Finish();
}

void Typewriter::StopDisappearing() {
    disappearing_ = false;
}

void Typewriter::SkipToEnd() {
    if (typing_) {
        typing_ = false;
        visible_ = length_;
    } else if (disappearing_) {
        visible_ = 0;
        Finish();
    }
}

void Typewriter::Clear() {
    text_.clear();
    length_ = visible_ = 0;
    carry_ = 0;
    typing_ = disappearing_ = false;
}

void Typewriter::Finish() {
    // Cleared before the callback, so that a text started from it keeps its own state.
    disappearing_ = false;
    if (onTextDisappeared) onTextDisappeared();
}

void Typewriter::Advance(float seconds) {
    if (!typing_ && !disappearing_) return;
    const float rate = typing_ ? charactersPerSecond : disappearCharactersPerSecond;
    carry_ += seconds * rate;
    const auto steps = static_cast<size_t>(std::floor(carry_));
    // The fraction is kept for the next frame: 0.03 s at 40 per second is 1.2, one character now
    // and 0.2 carried.
    carry_ -= static_cast<float>(steps);
    if (typing_) {
        visible_ = std::min(length_, visible_ + steps);
        if (visible_ == length_) typing_ = false;
    } else {
        // The comparison keeps the unsigned count from wrapping below zero.
        visible_ = steps >= visible_ ? 0 : visible_ - steps;
        if (visible_ == 0) Finish();
    }
}

std::string Typewriter::visibleText() const {
    if (visible_ >= length_) return text_;
    size_t seen = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text_[i]))) {
            // Stops at the first hidden character's lead byte: "aéb" with two visible is cut at
            // byte 3.
            if (seen == visible_) return text_.substr(0, i);
            ++seen;
        }
    }
    return text_;
}
