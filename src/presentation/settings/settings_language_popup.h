#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "presentation/popups/popup_ui.h"
#include "presentation/settings/language_type.h"

class SlotUI;

// The language popup: one slot per LanguageType, in enum order, each switching the
// localization's selected locale (and the stored choice, "SelectedLocale") to its language.
// The slots are the SlotUI children of the object named by `slotsPath` (or of the popup),
// in child order, unless set.
//
// A type whose locale the localization does not list stays unmapped for the life of the
// popup, with one warning, and its slot does nothing. The cursors mark the selected locale
// from the moment the popup wakes, so a start in another language shows it chosen.
class SettingsLanguagePopup : public PopupUI {
  public:
    static constexpr const char* kSelectedLocaleKey = "SelectedLocale";

    std::vector<engine::Ref<SlotUI>> languageSlots;
    std::string slotsPath;

    void InitializeLocaleMap();
    void InitializeButton();
    void OnLanguageSlotClicked(SlotUI& slot);
    void ChangeLanguage(LanguageType type);
    static std::string_view GetLocaleCode(LanguageType type) { return ::GetLocaleCode(type); }
    void UpdateAllSlotHighlights();

    // The locale identifier the type maps to; null when unmapped.
    const std::string* MappedLocale(LanguageType type) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void FindSlots();

    std::map<LanguageType, std::string> _localeMap;  // type -> locale identifier
    std::vector<engine::HandlerId> slotHandlers_;
};
