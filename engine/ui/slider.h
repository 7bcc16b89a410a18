#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {

class RectTransform;

// A bar showing `value` between minValue and maxValue (0 and 1 unless set): the fill
// rectangle's right anchor follows the normalised value (its left anchor is held at 0), so
// a fill stretched over its area grows from the left. Setting the value or the range moves
// the fill at once. The value is kept clamped to the range; NaN reads as the minimum, and a
// range of no width reads as empty (normalised 0), so no NaN reaches the fill.
//
// Data names the fill by a path of child names from the slider's object ("Fill Area/Fill");
// the path is looked up when the slider wakes, once its children exist.
class Slider final : public Component {
  public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // A NaN bound is ignored. The value is clamped again and the fill moved.
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetRange(float min, float max);

    float value() const { return value_; }
    void SetValue(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    RectTransform* fillRect() const { return fillRect_.get(); }
    // Moves the new fill to the value at once; null leaves the slider without one.
    void SetFillRect(RectTransform* fill);
    const std::string& fillRectPath() const { return fillRectPath_; }
    void SetFillRectPath(std::string path) { fillRectPath_ = std::move(path); }

  protected:
    void Awake() override;

  private:
    void Clamp();
    void UpdateFill();

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    Ref<RectTransform> fillRect_;
    std::string fillRectPath_;
};

}  // namespace engine::ui
