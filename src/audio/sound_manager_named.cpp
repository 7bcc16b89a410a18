/*
 * Turns named game and interface events into clips and plays them. A call reads a slot or asks a
 * lookup of one of the sound libraries the manager points to, then hands the clip on: positioned
 * sounds go through PlayFromLibrary to PlaySFX, interface sounds to PlayUI. An unset library or
 * clip ends the call with a log warning, or silently for an item without a clip, and callers get
 * no result to check. The library pointers are only read here and are tested on each call, so they
 * may be set late.
 */
#include "audio/sound_manager.h"

#include <optional>

#include "core/data/enum_names.h"
#include "engine/util/log.h"

namespace {
constexpr const char* kObstacleLibrary =
    "[SoundManager] obstacleSounds 라이브러리가 설정되지 않았습니다.";
constexpr const char* kMechanismLibrary =
    "[SoundManager] blessingMechanismSounds 라이브러리가 설정되지 않았습니다.";
constexpr const char* kEffectLibrary =
    "[SoundManager] blessingEffectSounds 라이브러리가 설정되지 않았습니다.";
constexpr const char* kItemLibrary = "[SoundManager] itemSounds 라이브러리가 설정되지 않았습니다.";
// Shared by PlayUISound and PlayUiSlot; PlayClickSound logs its own wording for the same
// condition, so a log search needs both texts.
constexpr const char* kUiLibrary = "[SoundManager] UI Sound Library가 설정되지 않았습니다.";

// Gives the type's text for the missing-sound warning. A value without a case falls out of the
// switch and becomes its number, so one with underlying value 7 and no case would read "7".
std::string EffectTypeName(BlessEffectType type) {
    switch (type) {
        case BlessEffectType::SuperNova:
            return "SuperNova";
        case BlessEffectType::BlueSuperNova:
            return "BlueSuperNova";
        case BlessEffectType::ExplosiveMushroom:
            return "ExplosiveMushroom";
        case BlessEffectType::BoundHeart:
            return "BoundHeart";
        case BlessEffectType::Total:
            return "Total";
    }
    return std::to_string(static_cast<int>(type));
}
}  // namespace

// The clip comes in already looked up, and arguments are evaluated before the call, so a caller
// must guard the library pointer itself (library ? lookup : nullptr). The null test inside comes
// too late to protect that lookup.
template <class Library>
void SoundManager::PlayFromLibrary(const Library* library, const char* libraryMessage,
                                   Audio::ClipRef clip, const std::string& clipMessage,
                                   engine::Vec3 position, float volumeScale) {
    // Tested before the clip: a null library also yields a null clip, and the other order would
    // blame the clip for a missing library.
    if (!library) {
        engine::Log::Warning(libraryMessage);
        return;
    }
    if (!clip) {
        // An empty message keeps a missing clip silent; the two item sounds rely on this.
        if (!clipMessage.empty()) engine::Log::Warning(clipMessage);
        return;
    }
    // The spatial blend is fixed at 0 for every sound on this path, though the position is still
    // handed on.
    PlaySFX(clip, position, volumeScale, 0);
}

// slot is used as a member name, so it must match a field of the library. message is joined to its
// neighbours by literal concatenation, so it must be a string literal, not a variable.
#define TESSERA_OBSTACLE_SOUND(Operation, slot, message)                                  \
    void SoundManager::Operation(engine::Vec3 position, float volumeScale) {              \
        PlayFromLibrary(obstacleSounds, kObstacleLibrary,                                 \
                        obstacleSounds ? obstacleSounds->slot : nullptr,                  \
                        "[SoundManager] " message "가 없습니다.", position, volumeScale); \
    }
// Defines PlayPotBreakSound, which reads obstacleSounds->potBreakSound and, when that is null,
// logs "[SoundManager] Pot Break Sound가 없습니다."
TESSERA_OBSTACLE_SOUND(PlayPotBreakSound, potBreakSound, "Pot Break Sound")
TESSERA_OBSTACLE_SOUND(PlayWallHitSound, wallHitSound, "Wall Hit Sound")
TESSERA_OBSTACLE_SOUND(PlayWallBreakSound, wallBreakSound, "Wall Break Sound")
TESSERA_OBSTACLE_SOUND(PlayBoxBreakSound, boxBreakSound, "Box Break Sound")
TESSERA_OBSTACLE_SOUND(PlaySkeletonBreakSound, skeletonBreakSound, "Skeleton Break Sound")
#undef TESSERA_OBSTACLE_SOUND

#define TESSERA_MECHANISM_SOUND(Operation, slot, message)                                  \
    void SoundManager::Operation(engine::Vec3 position) {                                  \
        PlayFromLibrary(blessingMechanismSounds, kMechanismLibrary,                        \
                        blessingMechanismSounds ? blessingMechanismSounds->slot : nullptr, \
                        "[SoundManager] " message " 사운드가 없습니다.", position, 1);     \
    }
TESSERA_MECHANISM_SOUND(PlayBlessingSpawnSound, blessingSpawnSound, "축복 등장")
TESSERA_MECHANISM_SOUND(PlayBlessingActivateSound, blessingActivateSound, "축복 활성화")
TESSERA_MECHANISM_SOUND(PlayBlessingTriggerSound, blessingTriggerSound, "축복 트리거")
TESSERA_MECHANISM_SOUND(PlayBlessingAcquireSound, blessingAcquireSound, "축복 획득")
TESSERA_MECHANISM_SOUND(PlayBlessingFloatAwaySound, blessingFloatAwaySound, "축복 떠오르기")
#undef TESSERA_MECHANISM_SOUND

void SoundManager::PlayBlessingMechanismSound(Audio::BlessingMechanismType type,
                                              engine::Vec3 position) {
    // The warning text is an argument, so it is built on each call, even when the clip is found
    // and plays.
    PlayFromLibrary(
        blessingMechanismSounds, kMechanismLibrary,
        blessingMechanismSounds ? blessingMechanismSounds->GetBlessingMechanismSound(type)
                                : nullptr,
        "[SoundManager] " + EnumName(type) + " 축복 메커니즘 사운드가 없습니다.", position, 1);
}

void SoundManager::PlayBlessingEffectSound(BlessEffectType type, engine::Vec3 position) {
    PlayFromLibrary(
        blessingEffectSounds, kEffectLibrary,
        blessingEffectSounds ? blessingEffectSounds->GetBlessingEffectSound(type) : nullptr,
        "[SoundManager] " + EffectTypeName(type) + "에 해당하는 사운드가 없습니다.", position, 1);
}

// The fixed-name effects in the class end here: PlayNovaEffectSound passes "nova", and a failed
// lookup puts that same name in the warning.
void SoundManager::PlayBlessingSoundByName(const std::string& name, engine::Vec3 position) {
    PlayFromLibrary(
        blessingEffectSounds, kEffectLibrary,
        blessingEffectSounds ? blessingEffectSounds->GetBlessingSoundByName(name) : nullptr,
        "[SoundManager] " + name + " 축복 사운드가 없습니다.", position, 1);
}

// An item without a drop clip stays silent, while an unset library is still warned about.
void SoundManager::PlayItemDropSound(const Item& item, engine::Vec3 position) {
    PlayFromLibrary(itemSounds, kItemLibrary,
                    itemSounds ? itemSounds->GetItemDropSound(&item) : nullptr, "", position, 1);
}

void SoundManager::PlayItemPickupSound(const Item& item, engine::Vec3 position) {
    PlayFromLibrary(itemSounds, kItemLibrary,
                    itemSounds ? itemSounds->GetItemPickupSound(&item) : nullptr, "", position, 1);
}

// ---- interface sounds

void SoundManager::PlayClickSound(float volumeScale) {
    if (!uiSounds) {
        engine::Log::Warning("[SoundManager] uiSounds 라이브러리가 설정되지 않았습니다.");
        return;
    }
    Audio::ClipRef clip = uiSounds->GetUISound(Audio::UIActionType::Click);
    if (!clip) {
        engine::Log::Warning("[SoundManager] Click Sound가 없습니다.");
        return;
    }
    PlayUI(clip, volumeScale);
}

void SoundManager::PlayUISound(Audio::UIActionType type, float volumeScale) {
    if (!uiSounds) {
        engine::Log::Warning(kUiLibrary);
        return;
    }
    Audio::ClipRef clip = uiSounds->GetUISound(type);
    if (!clip) {
        engine::Log::Warning("[SoundManager] UI Sound '", EnumName(type),
                             "'가 설정되지 않았습니다.");
        return;
    }
    PlayUI(clip, volumeScale);
}

namespace {
// A free function, so it plays through the manager's public PlayUI and takes the library as an
// argument. The volume scale is fixed at 1, where PlayUISound lets the caller choose.
void PlayUiSlot(SoundManager& manager, const Audio::UISoundLibrary* library,
                Audio::UIActionType type, const char* clipMessage) {
    if (!library) {
        engine::Log::Warning(kUiLibrary);
        return;
    }
    Audio::ClipRef clip = library->GetUISound(type);
    if (!clip) {
        engine::Log::Warning(clipMessage);
        return;
    }
    manager.PlayUI(clip, 1);
}
}  // namespace

void SoundManager::PlayPopupUISmallSound() {
    PlayUiSlot(*this, uiSounds, Audio::UIActionType::PopupUISmall,
               "[SoundManager] Popup UI Small Sound가 없습니다.");
}
void SoundManager::PlayPopupUISmallCloseSound() {
    PlayUiSlot(*this, uiSounds, Audio::UIActionType::PopupUISmallClose,
               "[SoundManager] Popup UI Small Close Sound가 없습니다.");
}
void SoundManager::PlayToggleUISound() {
    PlayUiSlot(*this, uiSounds, Audio::UIActionType::ToggleUI,
               "[SoundManager] Toggle UI Sound가 없습니다.");
}

void SoundManager::PlayUIClick() {
    if (auto* m = TryGetInstance()) m->PlayClickSound(1);
}
void SoundManager::PlayUIToggle() {
    if (auto* m = TryGetInstance()) m->PlayToggleUISound();
}
// Takes the action as text: "Cancel" is parsed to its UIActionType and passed to the enum
// overload, which does the lookup. A name that does not parse is warned about and plays nothing.
void SoundManager::PlayUISound(const std::string& action, float volumeScale) {
    if (std::optional<Audio::UIActionType> type = ParseEnum<Audio::UIActionType>(action)) {
        PlayUISound(*type, volumeScale);
        return;
    }
    engine::Log::Warning("[SoundManager] unknown interface sound '" + action + "'");
}
void SoundManager::PlayUISoundStatic(Audio::UIActionType type, float volumeScale) {
    if (auto* m = TryGetInstance()) m->PlayUISound(type, volumeScale);
}
