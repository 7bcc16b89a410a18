#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// A number label that counts to a new value: the new number at once with the coloured
// difference after it ("15 <color=#59D94CFF>+5</color>"), a scale punch up, a hold, the
// difference fading out, then the plain number and the punch back down.
//
// Every wait and every step runs on unscaled time, so a counter behind a paused game (the
// shop, a popup) still finishes. An AnimateTo of the value already shown or already being
// counted to changes nothing: no punch, and a running count runs on to its plain text.
class AnimatedCurrencyDisplay : public engine::Component {
  public:
    float diffDisplayDuration = 0.5f;
    float diffFadeDuration = 0.15f;
    float scaleUpDuration = 0.1f;
    float scaleDownDuration = 0.15f;
    float scaleBoost = 0.3f;
    engine::Color mainColor = engine::Color::White();
    engine::Color positiveColor{0.35f, 0.85f, 0.3f, 1};
    engine::Color negativeColor{0.9f, 0.3f, 0.3f, 1};
    std::vector<engine::Ref<engine::GameObject>> extraScaleTargets;

    void SetValueInstant(int value);
    void AnimateTo(int newValue);

    int currentValue() const { return currentValue_; }
    int lastDisplayedValue() const { return lastDisplayedValue_; }
    bool initialized() const { return initialized_; }
    bool animating() const { return phase_ != Phase::Idle; }
    float diffAlpha() const { return diffAlpha_; }
    // The label's text; empty without a label.
    const std::string& text() const;

    // "RRGGBB" of a colour, each channel rounded half to even.
    static std::string HexRgb(engine::Color color);
    // The two uppercase hexadecimal digits of round(alpha x 255), half to even.
    static std::string AlphaByte(float alpha);

  protected:
    void Awake() override;
    void Update() override;

  private:
    enum class Phase { Idle, PunchUp, Hold, Fade, PunchDown };

    void Prepare();
    void SetFinalText(int value);
    void UpdateTextWithDiff(int mainValue, int diff);
    void StopAnimation();
    void RestoreScales();
    void SetPunch(float fraction, bool up);
    void Enter(Phase phase);

    engine::Ref<engine::ui::Text> valueText_;
    std::vector<engine::Ref<engine::GameObject>> scaleTargets_;
    std::vector<engine::Vec3> originalScales_;
    std::vector<engine::Vec3> punchFrom_;
    std::string builder_;
    std::string positiveHex_;
    std::string negativeHex_;
    bool prepared_ = false;
    int currentValue_ = 0;
    bool initialized_ = false;
    int lastDisplayedValue_ = 0;
    float diffAlpha_ = 1;
    int diff_ = 0;
    Phase phase_ = Phase::Idle;
    float phaseTime_ = 0;
};
