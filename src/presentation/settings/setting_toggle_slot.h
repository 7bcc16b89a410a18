#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

// One on/off switch of the settings popup: its icon shows `onSprite` or `offSprite`. The
// parts are found when it wakes unless set: the icon on the child "Icon", the button on its
// own object.
class SettingToggleSlot : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> iconImage;
    std::string onSprite;
    std::string offSprite;
    engine::Ref<engine::ui::Button> button;

    void SetState(bool isOn);
    bool currentState() const { return _currentState; }

  protected:
    void Awake() override;

  private:
    bool _currentState = true;
};
