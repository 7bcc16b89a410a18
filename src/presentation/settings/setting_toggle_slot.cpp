/*
 * Finds the switch's icon and button on waking, and swaps the icon's sprite to match the state.
 */
#include "presentation/settings/setting_toggle_slot.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

void SettingToggleSlot::Awake() {
    // With no "Icon" child iconImage stays null, and SetState still records the state.
    if (!iconImage)
        if (engine::Transform* icon = transform().Find("Icon"))
            iconImage = icon->gameObject().GetComponent<engine::ui::Image>();
    if (!button) button = GetComponent<engine::ui::Button>();
}

void SettingToggleSlot::SetState(bool isOn) {
    _currentState = isOn;
    if (iconImage) iconImage->SetSprite(isOn ? onSprite : offSprite);
}
