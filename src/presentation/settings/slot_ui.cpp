/*
 * Runs one selectable slot: finds its parts, shows the icon and cursor with a fade, and passes the
 * button's press on as OnSlotClicked. The button is hooked while the slot is enabled. ResolveParts
 * can be called repeatedly, because parts already found are kept.
 */
#include "presentation/settings/slot_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace {

engine::ui::Image* ChildImage(engine::Transform& transform, std::string_view name) {
    engine::Transform* child = transform.Find(name);
    return child ? child->gameObject().GetComponent<engine::ui::Image>() : nullptr;
}

// From transparent to opaque, so a part that appears does not pop in.
void FadeIn(engine::ui::Image& image) {
    // Alpha is reset first, so a repeated fade starts from transparent again.
    engine::Color color = image.color();
    color.a = 0;
    image.SetColor(color);
    engine::tween::FadeTo(image, 1, SlotUI::kFadeSeconds);
}

}  // namespace

void SlotUI::Awake() {
    ResolveParts();
}

// Also before its own wake: a popup that wakes first sets the cursors of its slots.
void SlotUI::ResolveParts() {
    if (!iconImage) iconImage = ChildImage(transform(), "Icon");
    if (!cursorImage) cursorImage = ChildImage(transform(), "Cursor");
    if (!button_) button_ = GetComponent<engine::ui::Button>();
}

void SlotUI::OnEnable() {
    // Paired with the removal in OnDisable; without it, each new enabling would add another
    // handler and one press would raise several clicks.
    if (button_) click_ = button_->onClick.Add([this] { OnPointerClick(); });
}

void SlotUI::OnDisable() {
    if (button_) button_->onClick.Remove(click_);
}

void SlotUI::SetIcon(const std::string& sprite) {
    ResolveParts();
    if (!iconImage) return;
    iconImage->SetSprite(sprite);
    // An empty sprite name hides the icon's object instead of showing a blank image.
    iconImage->gameObject().SetActive(!sprite.empty());
    if (!sprite.empty()) FadeIn(*iconImage);
}

void SlotUI::SetCursor(bool isActive) {
    ResolveParts();
    if (!cursorImage) return;
    cursorImage->gameObject().SetActive(isActive);
    // Stops a fade still running, as two tweens would both write the alpha.
    engine::tween::KillAllOf(cursorImage.get());
    FadeIn(*cursorImage);
}

bool SlotUI::cursorActive() const {
    // The cursor object's own active flag holds the state; a slot without a cursor reports false.
    return cursorImage && cursorImage->gameObject().activeSelf();
}

void SlotUI::OnPointerClick() {
    OnSlotClicked.Invoke(*this);
}
