#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "presentation/popups/popup_ui.h"

class SettingToggleSlot;
struct MetaSave;

namespace engine::ui {
class Button;
}

// The settings popup: four switches kept in the save's meta record (music, sound effects,
// vibration, notices) and a button to the language popup. Music and effects go through the
// sound manager, which mutes their groups and writes the record at once; vibration and
// notices are written at once too, so a switch survives a kill right after it.
//
// The parts are named by child path in the scene (each optional); the switches show the
// record each time the popup opens, and the keys' focus starts on the first switch.
class SettingsPopupUI : public PopupUI {
  public:
    engine::Ref<SettingToggleSlot> musicToggle;
    engine::Ref<SettingToggleSlot> sfxToggle;
    engine::Ref<SettingToggleSlot> vibrationToggle;
    engine::Ref<SettingToggleSlot> noticeToggle;
    engine::Ref<engine::ui::Button> languageButton;
    std::string musicTogglePath, sfxTogglePath, vibrationTogglePath, noticeTogglePath,
        languageButtonPath;

    void RefreshAllToggles();
    void OnMusicToggleClicked();
    void OnSfxToggleClicked();
    void OnVibrationToggleClicked();
    void OnNoticeToggleClicked();
    void OpenLanguagePopup();

    void InitializeIfNeeded() override;
    engine::Routine OpenSequence() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    struct Binding {
        engine::Ref<engine::ui::Button> button;
        engine::HandlerId handler{};
    };
    void Bind(Binding& binding, engine::ui::Button* button, void (SettingsPopupUI::*handler)());
    // Flips one flag of the record and writes the record at once.
    void FlipAndKeep(bool MetaSave::*flag, SettingToggleSlot* toggle, const char* what);

    Binding music_, sfx_, vibration_, notice_, language_;
};
