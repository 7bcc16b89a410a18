#pragma once

#include <string>
#include <vector>

#include "core/haptics/haptic_type.h"
#include "engine/core/component.h"

// Debug panel that steps through every preset and plays the chosen one. The panel's left,
// right and play buttons call MoveBy(-1), MoveBy(+1) and PlayCurrent; its name label shows
// currentLabel().
class HapticPickerController : public engine::Component {
  public:
    // Wraps at both ends; a step onto anything but None gives a Selection pulse.
    void MoveBy(int delta);
    // Plays the current preset unless it is None.
    void PlayCurrent();

    Haptics::HapticType currentValue() const;
    const std::string& currentLabel() const { return label_; }

  protected:
    void Awake() override;

  private:
    void RefreshLabel();

    std::vector<Haptics::HapticType> values_;
    int index_ = 0;
    std::string label_;
};
