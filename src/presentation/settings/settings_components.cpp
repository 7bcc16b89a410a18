/*
 * Connects component names in scene data to the settings components. A kind that carries data has
 * a fields struct and a function that adds the component and copies the fields into it; kinds
 * without data are registered by type alone. The two popups extend PopupFields, so ApplyPopup
 * fills the part they share before their own paths are copied. Paths are stored as text here, and
 * the components look the children up later.
 */
#include "presentation/settings/settings_components.h"

#include <string>
#include <vector>

#include "core/data/prefab_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template_library.h"
#include "engine/util/log.h"
#include "presentation/popups/popup_fields.h"
#include "presentation/settings/locale_font_changer.h"
#include "presentation/settings/quest_popup_ui_tester.h"
#include "presentation/settings/random_animation_start.h"
#include "presentation/settings/setting_toggle_slot.h"
#include "presentation/settings/settings_language_popup.h"
#include "presentation/settings/settings_popup_ui.h"
#include "presentation/settings/settings_shortcut.h"
#include "presentation/settings/slot_ui.h"
#include "presentation/settings/template_children.h"

namespace {

// Child paths of the popup's parts. Each may stay empty: SettingsPopupUI then goes without that
// part and logs no warning.
struct SettingsPopupFields : PopupFields {
    std::string musicToggle, sfxToggle, vibrationToggle, noticeToggle, languageButton;
    TESSERA_POPUP_FIELDS(musicToggle, sfxToggle, vibrationToggle, noticeToggle, languageButton)
};

void Check(SettingsPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
}

// An empty `slots` path makes the popup look for slots among its own children.
struct LanguagePopupFields : PopupFields {
    std::string slots;
    TESSERA_POPUP_FIELDS(slots)
};

void Check(LanguagePopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
}

// Sprite names used unless the data gives others; SettingToggleSlot itself starts with empty ones.
struct ToggleFields {
    std::string onSprite = "UI_Toggle_On";
    std::string offSprite = "UI_Toggle_Off";
    TESSERA_FIELDS(onSprite, offSprite)
};

// The name has no useful default: left empty, RandomAnimationStart::Start logs an error and plays
// nothing.
struct AnimationStartFields {
    std::string animationStateName;
    TESSERA_FIELDS(animationStateName)
};

struct TemplateChildrenFields {
    std::vector<std::string> templates;
    TESSERA_FIELDS(templates)
};

}  // namespace

void RegisterSettingsComponents(engine::ComponentFactory& factory) {
    engine::RegisterFieldsKind<SettingsPopupFields>(
        factory, "SettingsPopupUI", [](engine::GameObject& object, const SettingsPopupFields& f) {
            auto& popup = object.AddComponent<SettingsPopupUI>();
            // Fills the shared popup settings; the lines after it add what is particular to this
            // popup.
            ApplyPopup(popup, f);
            popup.musicTogglePath = f.musicToggle;
            popup.sfxTogglePath = f.sfxToggle;
            popup.vibrationTogglePath = f.vibrationToggle;
            popup.noticeTogglePath = f.noticeToggle;
            popup.languageButtonPath = f.languageButton;
        });
    engine::RegisterFieldsKind<LanguagePopupFields>(
        factory, "SettingsLanguagePopup",
        [](engine::GameObject& object, const LanguagePopupFields& f) {
            auto& popup = object.AddComponent<SettingsLanguagePopup>();
            ApplyPopup(popup, f);
            popup.slotsPath = f.slots;
        });
    engine::RegisterFieldsKind<ToggleFields>(
        factory, "SettingToggleSlot", [](engine::GameObject& object, const ToggleFields& f) {
            auto& toggle = object.AddComponent<SettingToggleSlot>();
            toggle.onSprite = f.onSprite;
            toggle.offSprite = f.offSprite;
        });
    engine::RegisterFieldsKind<AnimationStartFields>(
        factory, "RandomAnimationStart",
        [](engine::GameObject& object, const AnimationStartFields& f) {
            // The name must be in place before the component's Start reads it.
            object.AddComponent<RandomAnimationStart>().animationStateName = f.animationStateName;
        });
    engine::RegisterFieldsKind<TemplateChildrenFields>(
        factory, "TemplateChildren",
        [](engine::GameObject& object, const TemplateChildrenFields& f) {
            object.AddComponent<TemplateChildren>().templates = f.templates;
        });
    // These kinds take no fields from the data. SlotUI, for one, finds its parts by child name.
    factory.Register<SlotUI>("SlotUI");
    factory.Register<LocaleFontChanger>("LocaleFontChanger");
    factory.Register<SettingsShortcut>("SettingsShortcut");
    factory.Register<QuestPopupUITester>("QuestPopupUITester");
}
