/*
 * Lets the player pick the language from a list of slots. On waking, the popup collects its slots,
 * maps language types to locale identifiers, hooks the clicks and marks the present language. A
 * click is turned into the slot's index, the index into a LanguageType, and ChangeLanguage then
 * selects the locale, stores its code and moves the cursors. Slot order must therefore follow the
 * enum's order.
 */
#include "presentation/settings/settings_language_popup.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/util/log.h"
#include "engine/util/preferences.h"
#include "presentation/settings/slot_ui.h"

// The order of calls matters: the buttons need the slots, and the highlights need both the slots
// and the locale map.
void SettingsLanguagePopup::Awake() {
    PopupUI::Awake();
    FindSlots();
    InitializeLocaleMap();
    InitializeButton();
    // Without this the cursors would keep the scene's default until the first change.
    UpdateAllSlotHighlights();
}

void SettingsLanguagePopup::FindSlots() {
    // Slots set beforehand win, and slotsPath is then not looked at.
    if (!languageSlots.empty()) return;
    engine::Transform* root = slotsPath.empty() ? &transform() : transform().Find(slotsPath);
    if (!root) {
        engine::Log::Warning("[SettingsLanguagePopup] no slots at '", slotsPath, "' under '",
                             gameObject().name(), "'");
        return;
    }
    // Children without a SlotUI take no index: for a title followed by two slots, the slots get
    // indices 0 and 1, and so the first two language types.
    for (size_t i = 0; i < root->childCount(); ++i)
        if (engine::Transform* child = root->GetChild(i))
            if (SlotUI* slot = child->gameObject().GetComponent<SlotUI>())
                languageSlots.push_back(slot);
}

void SettingsLanguagePopup::InitializeLocaleMap() {
    auto& strings = engine::Runtime::Current().Service<engine::Localization>();
    for (int i = 0; i < kLanguageTypeCount; ++i) {
        const auto type = static_cast<LanguageType>(i);
        const std::string_view code = GetLocaleCode(type);
        // The map keeps the identifier rather than the code, because SetLocale and the comparison
        // with selectedLocale use identifiers.
        if (const auto* locale = strings.FindLocaleByCode(code)) {
            _localeMap[type] = locale->identifier;
            continue;
        }
        engine::Log::Warning(EnumName(type), "에 해당하는 로케일을 찾을 수 없습니다. (Code: ", code,
                             ")");
    }
}

void SettingsLanguagePopup::InitializeButton() {
    for (auto& slot : languageSlots)
        if (slot)
            slotHandlers_.push_back(slot->OnSlotClicked.Add(
                [this](SlotUI& clicked) { OnLanguageSlotClicked(clicked); }));
}

void SettingsLanguagePopup::OnDestroy() {
    // The click handlers capture this popup, so they must not outlive it.
    for (size_t i = 0; i < languageSlots.size() && i < slotHandlers_.size(); ++i)
        if (languageSlots[i]) languageSlots[i]->OnSlotClicked.Remove(slotHandlers_[i]);
}

void SettingsLanguagePopup::OnLanguageSlotClicked(SlotUI& slot) {
    for (size_t i = 0; i < languageSlots.size(); ++i) {
        if (languageSlots[i].get() != &slot) continue;
        // A slot past the last language type has no language, and its click is ignored.
        if (i < size_t(kLanguageTypeCount)) ChangeLanguage(static_cast<LanguageType>(i));
        return;
    }
}

const std::string* SettingsLanguagePopup::MappedLocale(LanguageType type) const {
    auto found = _localeMap.find(type);
    return found == _localeMap.end() ? nullptr : &found->second;
}

void SettingsLanguagePopup::ChangeLanguage(LanguageType type) {
    const std::string* locale = MappedLocale(type);
    if (!locale) return;
    engine::Runtime::Current().Service<engine::Localization>().SetLocale(*locale);
    // Without a configured application the language still changes, but the choice is not stored.
    if (engine::Application::isConfigured()) {
        // Stores the code, not the identifier passed to SetLocale: ChooseStartLocale looks the
        // stored choice up by code at a later start.
        engine::Application::preferences().SetString(kSelectedLocaleKey, GetLocaleCode(type));
        engine::Application::SavePreferences();
    }
    engine::Log::Info("[SettingsLanguagePopup] language ", GetLocaleCode(type));
    UpdateAllSlotHighlights();
}

void SettingsLanguagePopup::UpdateAllSlotHighlights() {
    const std::string& selected =
        engine::Runtime::Current().Service<engine::Localization>().selectedLocale();
    for (size_t k = 0; k < languageSlots.size() && k < size_t(kLanguageTypeCount); ++k) {
        const std::string* locale = MappedLocale(static_cast<LanguageType>(k));
        // The slot of an unmapped type is passed over, so its cursor stays as it was.
        if (locale && languageSlots[k]) languageSlots[k]->SetCursor(*locale == selected);
    }
}
