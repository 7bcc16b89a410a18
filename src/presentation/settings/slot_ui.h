#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

// One slot of a list popup (a language of the language popup): an icon, a cursor marking
// the chosen one, and a click raising OnSlotClicked. The parts are found when it wakes
// unless set: the icon on the child "Icon", the cursor on "Cursor"; a click is a press of
// the Button on its own object (pointer or the popup's Submit key).
class SlotUI : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 0.2f;

    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Image> cursorImage;
    engine::Delegate<void(SlotUI&)> OnSlotClicked;

    // Shows the icon only with a sprite, fading it in.
    void SetIcon(const std::string& sprite);
    void SetCursor(bool isActive);
    bool cursorActive() const;
    void OnPointerClick();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ResolveParts();

    engine::Ref<engine::ui::Button> button_;
    engine::HandlerId click_{};
};
