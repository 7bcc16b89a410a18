/*
 * Drives a text label through a value change as a small state machine: PunchUp, Hold, Fade,
 * PunchDown and back to Idle. AnimateTo writes the new number and its difference at once, then
 * Update advances one phase at a time, rewriting the text only while the difference fades. Prepare
 * must have run before anything else, so each public setter calls it as well as Awake. The target
 * list, the rest scales and the punch start scales share one index and must keep the same length
 * and order.
 */
#include "presentation/hud/animated_currency_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"

namespace {

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// Clamping to 0..1 first keeps the result within two hexadecimal digits, which the small buffers
// of the callers rely on. A channel of 0.35 becomes 89.25, then 89, printed as 59.
int Channel(float value) {
    return std::clamp(RoundHalfEven(std::clamp(value, 0.0f, 1.0f) * 255.0f), 0, 255);
}

// Parses the label's first text as a whole number; 0 when it is not one.
int ParseOrZero(const std::string& text) {
    // The %n count has to reach the end of the text, so " 42" gives 42 but "42 gold" gives 0.
    int value = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), " %d%n", &value, &consumed) != 1) return 0;
    return consumed == static_cast<int>(text.size()) ? value : 0;
}

}  // namespace

std::string AnimatedCurrencyDisplay::HexRgb(engine::Color color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", Channel(color.r), Channel(color.g),
                  Channel(color.b));
    return buffer;
}

std::string AnimatedCurrencyDisplay::AlphaByte(float alpha) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02X", Channel(alpha));
    return buffer;
}

const std::string& AnimatedCurrencyDisplay::text() const {
    static const std::string kEmpty;
    return valueText_ ? valueText_->text() : kEmpty;
}

void AnimatedCurrencyDisplay::Awake() {
    Prepare();
}

void AnimatedCurrencyDisplay::Prepare() {
    if (prepared_) return;
    // Set before the label is looked up, so a display without a Text logs its error once and is
    // not prepared again.
    prepared_ = true;
    builder_.reserve(32);
    valueText_ = GetComponent<engine::ui::Text>();
    if (!valueText_) {
        engine::Log::Error("[AnimatedCurrencyDisplay] '", gameObject().name(),
                           "' has no Text component to show its number");
        SetEnabled(false);
        return;
    }
    // A fully transparent mainColor means that the label keeps its own colour.
    if (mainColor == engine::Color(0, 0, 0, 0) || std::abs(mainColor.a) < 1e-6f)
        mainColor = valueText_->color();
    positiveHex_ = HexRgb(positiveColor);
    negativeHex_ = HexRgb(negativeColor);

    scaleTargets_.clear();
    for (const auto& extra : extraScaleTargets)
        if (extra &&
            std::find(scaleTargets_.begin(), scaleTargets_.end(), extra) == scaleTargets_.end())
            scaleTargets_.push_back(extra);
    // The parent is punched rather than the label itself, so whatever sits beside the label scales
    // with it. A label without a parent scales alone.
    engine::GameObject* own = &gameObject();
    engine::GameObject* main = own->parent() ? own->parent() : own;
    if (std::find(scaleTargets_.begin(), scaleTargets_.end(), engine::Ref(main)) ==
        scaleTargets_.end())
        scaleTargets_.insert(scaleTargets_.begin(), engine::Ref(main));
    // Rest scales are read once, before the first punch. Reading them later could take a
    // half-punched scale for the resting one.
    originalScales_.clear();
    for (const auto& target : scaleTargets_)
        originalScales_.push_back(target->transform().localScale());
    punchFrom_ = originalScales_;

    currentValue_ = lastDisplayedValue_ = ParseOrZero(valueText_->text());
}

void AnimatedCurrencyDisplay::SetFinalText(int value) {
    currentValue_ = lastDisplayedValue_ = value;
    if (!valueText_) return;
    valueText_->SetColor(mainColor);
    valueText_->SetText(std::to_string(value));
}

void AnimatedCurrencyDisplay::UpdateTextWithDiff(int mainValue, int diff) {
    lastDisplayedValue_ = mainValue;
    if (!valueText_) return;
    builder_.clear();
    builder_ += std::to_string(mainValue);
    if (diff != 0 && diffAlpha_ > 0) {
        builder_ += " <color=#";
        builder_ += diff >= 1 ? positiveHex_ : negativeHex_;
        builder_ += AlphaByte(diffAlpha_);
        builder_ += '>';
        // Only a gain needs its sign added; std::to_string already writes the minus of a loss.
        if (diff > 0) builder_ += '+';
        builder_ += std::to_string(diff);
        builder_ += "</color>";
    }
    valueText_->SetText(builder_);
}

void AnimatedCurrencyDisplay::SetValueInstant(int value) {
    Prepare();
    initialized_ = true;
    StopAnimation();
    SetFinalText(value);
}

// The first value ever given is shown without animation, since there is no earlier one to compare
// it with.
void AnimatedCurrencyDisplay::AnimateTo(int newValue) {
    Prepare();
    if (!initialized_) {
        SetValueInstant(newValue);
        return;
    }
    // The value shown or already being counted to: nothing to tell the player.
    if (newValue == currentValue_) return;
    // The difference is taken from the number last shown. If 10 is counting to 15 and 18 arrives,
    // the label reads 18 with +3, not +8.
    currentValue_ = lastDisplayedValue_;
    StopAnimation();
    diff_ = newValue - currentValue_;
    currentValue_ = newValue;
    diffAlpha_ = 1;
    UpdateTextWithDiff(newValue, diff_);
    // Read after StopAnimation has put the scales back, so a punch that interrupts another starts
    // from rest and the boosts do not pile up.
    for (size_t i = 0; i < scaleTargets_.size(); ++i)
        if (scaleTargets_[i]) punchFrom_[i] = scaleTargets_[i]->transform().localScale();
    Enter(Phase::PunchUp);
}

// Leaves the text as it is; both callers write a new one straight afterwards.
void AnimatedCurrencyDisplay::StopAnimation() {
    phase_ = Phase::Idle;
    phaseTime_ = 0;
    diffAlpha_ = 1;
    RestoreScales();
}

void AnimatedCurrencyDisplay::RestoreScales() {
    for (size_t i = 0; i < scaleTargets_.size(); ++i)
        if (scaleTargets_[i]) scaleTargets_[i]->transform().SetLocalScale(originalScales_[i]);
}

void AnimatedCurrencyDisplay::Enter(Phase phase) {
    phase_ = phase;
    phaseTime_ = 0;
}

// Going up runs from punchFrom_ to the peak, going down from the peak to rest. A rest scale of 1
// with a boost of 0.3 peaks at 1.3, and the Back eases swing a little past that on both ways.
void AnimatedCurrencyDisplay::SetPunch(float fraction, bool up) {
    const float eased = engine::EvaluateEase(up ? engine::Ease::OutBack : engine::Ease::InBack,
                                             std::clamp(fraction, 0.0f, 1.0f));
    for (size_t i = 0; i < scaleTargets_.size(); ++i) {
        if (!scaleTargets_[i]) continue;
        const engine::Vec3 rest = originalScales_[i];
        const engine::Vec3 peak = rest * (1 + scaleBoost);
        const engine::Vec3 from = up ? punchFrom_[i] : peak;
        const engine::Vec3 to = up ? peak : rest;
        scaleTargets_[i]->transform().SetLocalScale(from + (to - from) * eased);
    }
}

void AnimatedCurrencyDisplay::Update() {
    if (phase_ == Phase::Idle) return;
    phaseTime_ += engine::Time::unscaledDeltaTime();
    switch (phase_) {
        case Phase::PunchUp:
            // A duration of zero or less counts as finished, which avoids the division and
            // completes the phase in one update.
            SetPunch(scaleUpDuration > 0 ? phaseTime_ / scaleUpDuration : 1, true);
            if (phaseTime_ >= scaleUpDuration) Enter(Phase::Hold);
            break;
        case Phase::Hold:
            if (phaseTime_ >= diffDisplayDuration) Enter(Phase::Fade);
            break;
        case Phase::Fade: {
            const float t =
                diffFadeDuration > 0 ? std::min(phaseTime_ / diffFadeDuration, 1.0f) : 1;
            diffAlpha_ = 1 - engine::EvaluateEase(engine::Ease::OutQuad, t);
            UpdateTextWithDiff(currentValue_, diff_);
            if (t >= 1) {
                // The plain number replaces the tagged text before the punch down, so no invisible
                // difference still takes up room in the label.
                SetFinalText(currentValue_);
                Enter(Phase::PunchDown);
            }
            break;
        }
        case Phase::PunchDown:
            SetPunch(scaleDownDuration > 0 ? phaseTime_ / scaleDownDuration : 1, false);
            if (phaseTime_ >= scaleDownDuration) {
                // Writes the stored scales back exactly, leaving no rounding error from the easing
                // to build up over many counts.
                RestoreScales();
                diffAlpha_ = 1;
                Enter(Phase::Idle);
            }
            break;
        case Phase::Idle:
            break;
    }
}
