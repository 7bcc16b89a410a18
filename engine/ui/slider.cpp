/*
 * Keeps a number inside a range and shows it through the horizontal anchors of a fill rectangle.
 * The value and range setters store what they are given, then run Clamp and UpdateFill in that
 * order, because the fill is worked out from the clamped value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"

namespace engine::ui {

void Slider::SetMinValue(float min) {
    SetRange(min, maxValue_);
}

void Slider::SetMaxValue(float max) {
    SetRange(minValue_, max);
}

void Slider::SetRange(float min, float max) {
    if (!std::isnan(min)) minValue_ = min;
    if (!std::isnan(max)) maxValue_ = max;
    Clamp();
    UpdateFill();
}

void Slider::SetValue(float value) {
    value_ = value;
    Clamp();
    UpdateFill();
}

float Slider::normalizedValue() const {
    float span = maxValue_ - minValue_;
    // Dividing by a zero or infinite span could give NaN, so both read as empty. A reversed range
    // still works: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    if (span == 0 || !std::isfinite(span)) return 0;
    return std::clamp((value_ - minValue_) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) normalized = 0;
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect_ = fill;
    UpdateFill();
}

void Slider::Clamp() {
    if (std::isnan(value_)) {
        value_ = minValue_;
        return;
    }
    // std::clamp needs its low bound no higher than its high one, hence the sorting: a range of 10
    // to 0 takes 12 to 10.
    value_ = std::clamp(value_, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect_.get();
    if (!fill) return;
    fill->anchorMin.x = 0;
    fill->anchorMax.x = normalizedValue();
}

void Slider::Awake() {
    // A fill already set through SetFillRect wins over the path.
    if (!fillRectPath_.empty() && !fillRect_) {
        Transform* found = transform().Find(fillRectPath_);
        RectTransform* fill = found ? found->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!fill)
            Log::Warning("[Slider] '", gameObject().name(), "': fillRect: no child '",
                         fillRectPath_, "' with a RectTransform; the slider has no fill");
        fillRect_ = fill;
    }
    UpdateFill();
}

}  // namespace engine::ui
