/*
 * Shows the four switches of the save's meta record and carries out their clicks.
 * InitializeIfNeeded finds the parts by path, Awake binds their buttons to the handlers, and
 * OnDestroy takes those bindings off. The record is the source of truth: each handler changes it
 * first, directly or through the sound manager, and then sets the icon from the value it holds.
 * OnEnable and OpenSequence both refresh the icons, so changes made elsewhere show up.
 */
#include "presentation/settings/settings_popup_ui.h"

#include "audio/sound_manager.h"
#include "core/save/meta_save.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/util/log.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/settings/setting_toggle_slot.h"

namespace {

// Null when there is no save manager. Callers ask again on each use instead of keeping the
// pointer, and do nothing on null.
MetaSave* Meta() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    return save ? save->Meta() : nullptr;
}

void KeepMeta() {
    if (SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::MetaOnly, true);
}

template <class T>
void FindPart(engine::Transform& root, const std::string& path, engine::Ref<T>& out) {
    // A part already set is kept, and an empty path means the popup has no such part; neither
    // gives a warning.
    if (out || path.empty()) return;
    if (engine::Transform* child = root.Find(path)) out = child->gameObject().GetComponent<T>();
    // Covers both a missing child and a child that lacks the wanted component.
    if (!out)
        engine::Log::Warning("[SettingsPopupUI] no part at '", path, "' under '",
                             root.gameObject().name(), "'");
}

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

}  // namespace

// Can run again without harm to parts already found, since FindPart leaves those alone; a path
// that failed is tried and warned about again.
void SettingsPopupUI::InitializeIfNeeded() {
    PopupUI::InitializeIfNeeded();
    FindPart(transform(), musicTogglePath, musicToggle);
    FindPart(transform(), sfxTogglePath, sfxToggle);
    FindPart(transform(), vibrationTogglePath, vibrationToggle);
    FindPart(transform(), noticeTogglePath, noticeToggle);
    FindPart(transform(), languageButtonPath, languageButton);
}

void SettingsPopupUI::Awake() {
    PopupUI::Awake();
    auto buttonOf = [](SettingToggleSlot* toggle) -> engine::ui::Button* {
        if (!toggle) return nullptr;
        // The slot fetches its button in its own Awake, which may come after this popup's, so a
        // button still missing is fetched here.
        if (!toggle->button) toggle->button = toggle->GetComponent<engine::ui::Button>();
        return toggle->button.get();
    };
    Bind(music_, buttonOf(musicToggle.get()), &SettingsPopupUI::OnMusicToggleClicked);
    Bind(sfx_, buttonOf(sfxToggle.get()), &SettingsPopupUI::OnSfxToggleClicked);
    Bind(vibration_, buttonOf(vibrationToggle.get()), &SettingsPopupUI::OnVibrationToggleClicked);
    Bind(notice_, buttonOf(noticeToggle.get()), &SettingsPopupUI::OnNoticeToggleClicked);
    Bind(language_, languageButton.get(), &SettingsPopupUI::OpenLanguagePopup);
}

void SettingsPopupUI::Bind(Binding& binding, engine::ui::Button* button,
                           void (SettingsPopupUI::*handler)()) {
    // A missing button leaves the binding empty, and OnDestroy skips it.
    if (!button) return;
    binding.button = button;
    binding.handler = button->onClick.Add([this, handler] { (this->*handler)(); });
}

void SettingsPopupUI::OnDestroy() {
    // The handlers capture this popup, so they have to come off buttons that may still exist when
    // it goes.
    for (Binding* binding : {&music_, &sfx_, &vibration_, &notice_, &language_})
        if (binding->button) binding->button->onClick.Remove(binding->handler);
}

void SettingsPopupUI::OnEnable() {
    RefreshAllToggles();
}

// This is a plain function, not a coroutine: the refresh and the focus happen at the call itself,
// before the base's opening routine is returned to be run.
engine::Routine SettingsPopupUI::OpenSequence() {
    RefreshAllToggles();
    for (SettingToggleSlot* toggle :
         {musicToggle.get(), sfxToggle.get(), vibrationToggle.get(), noticeToggle.get()}) {
        // Switches that are absent or have no button are passed over: without a music switch,
        // focus goes to sound effects.
        if (toggle && toggle->button) {
            SetFocus(toggle->button.get());
            break;
        }
    }
    return PopupUI::OpenSequence();
}

void SettingsPopupUI::RefreshAllToggles() {
    const MetaSave* meta = Meta();
    // With no record to read, the icons keep what they last showed.
    if (!meta) return;
    if (musicToggle) musicToggle->SetState(meta->isBgmOn);
    if (sfxToggle) sfxToggle->SetState(meta->isSfxOn);
    if (vibrationToggle) vibrationToggle->SetState(meta->isVibrationOn);
    if (noticeToggle) noticeToggle->SetState(meta->isNoticeOn);
}

void SettingsPopupUI::OnMusicToggleClicked() {
    MetaSave* meta = Meta();
    if (!meta) return;
    if (SoundManager* sound = SoundManager::TryGetInstance()) {
        // The sound manager changes the flag itself, so the lines below just read the new value.
        // Flipping it here as well would undo the click.
        sound->SwitchMusic();
        engine::Log::Info("[Settings] music ", OnOff(meta->isBgmOn));
        if (musicToggle) musicToggle->SetState(meta->isBgmOn);
        return;
    }
    // Without a sound manager the flag is still flipped and saved, so the choice is not lost.
    FlipAndKeep(&MetaSave::isBgmOn, musicToggle.get(), "music");
}

void SettingsPopupUI::OnSfxToggleClicked() {
    MetaSave* meta = Meta();
    if (!meta) return;
    if (SoundManager* sound = SoundManager::TryGetInstance()) {
        sound->SwitchSound();
        engine::Log::Info("[Settings] sound ", OnOff(meta->isSfxOn));
        if (sfxToggle) sfxToggle->SetState(meta->isSfxOn);
        return;
    }
    // Same fallback as for music.
    FlipAndKeep(&MetaSave::isSfxOn, sfxToggle.get(), "sound");
}

void SettingsPopupUI::OnVibrationToggleClicked() {
    SoundManager::PlayUIToggle();
    FlipAndKeep(&MetaSave::isVibrationOn, vibrationToggle.get(), "vibration");
}

void SettingsPopupUI::OnNoticeToggleClicked() {
    SoundManager::PlayUIToggle();
    FlipAndKeep(&MetaSave::isNoticeOn, noticeToggle.get(), "notices");
}

void SettingsPopupUI::FlipAndKeep(bool MetaSave::*flag, SettingToggleSlot* toggle,
                                  const char* what) {
    MetaSave* meta = Meta();
    if (!meta) return;
    // The member pointer lets one function serve any of the flags. With isNoticeOn true, a click
    // makes it false, saves the record, logs "notices off" and shows the off sprite.
    meta->*flag = !(meta->*flag);
    KeepMeta();
    engine::Log::Info("[Settings] ", what, " ", OnOff(meta->*flag));
    if (toggle) toggle->SetState(meta->*flag);
}

void SettingsPopupUI::OpenLanguagePopup() {
    if (PopupCanvasManager* popups = PopupCanvasManager::TryGetInstance())
        popups->OpenSettingsLanguagePopup();
}
