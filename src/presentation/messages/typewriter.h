#pragma once

#include <functional>
#include <string>

// Types a text in one character (code point) at a time and takes it away again the same
// way. The owner drives it with Advance each frame and shows visibleText().
class Typewriter {
  public:
    float charactersPerSecond = 40;
    float disappearCharactersPerSecond = 80;
    // Called once each time a disappearance has taken the last character away.
    std::function<void()> onTextDisappeared;

    // Restart types the text in from its first character; otherwise it shows whole at once.
    void ShowText(const std::string& text, bool restart);
    void StopShowing();
    void StartDisappearing();
    void StopDisappearing();
    // Ends the running animation at once: a typing shows the whole text, a disappearance
    // empties it (and notifies).
    void SkipToEnd();
    void Clear();
    void Advance(float seconds);

    bool typing() const { return typing_; }
    bool disappearing() const { return disappearing_; }
    const std::string& fullText() const { return text_; }
    std::string visibleText() const;
    size_t visibleCount() const { return visible_; }
    size_t length() const { return length_; }

  private:
    void Finish();

    std::string text_;
    size_t length_ = 0;
    size_t visible_ = 0;
    float carry_ = 0;
    bool typing_ = false;
    bool disappearing_ = false;
};
