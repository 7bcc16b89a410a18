/*
 * Defines the audio enums and, through EnumNames specializations, a compile-time table that pairs
 * enumerators with their text names. The enums and tables are kept in step by hand: a new
 * enumerator needs both a value and a pair. BlessingMechanismType and UIActionType number the
 * slots of their sound libraries, so their values matter beyond this header.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/data/enum_names.h"

namespace Audio {

// The channel an event plays on.
enum class SoundEventType : int { SFX = 0, BGM = 1, UI = 2 };

// Slots of the blessing mechanism library.
enum class BlessingMechanismType : int {
    // The numbers are written out, so moving a line here does not change the value of its
    // neighbours.
    Spawn = 0,
    Activate = 1,
    Trigger = 2,
    Acquire = 3,
    FloatAway = 4
};

// Slots of the interface library, in the library's order.
enum class UIActionType : int {
    // Values run from 0 to 21 without a gap. A new action takes 22; putting it earlier would shift
    // later values away from the library's order.
    Click = 0,
    Hover = 1,
    Select = 2,
    Confirm = 3,
    Cancel = 4,
    MenuOpen = 5,
    MenuClose = 6,
    TabSwitch = 7,
    Notification = 8,
    Warning = 9,
    Error = 10,
    LevelUp = 11,
    Achievement = 12,
    QuestComplete = 13,
    PopupUISmall = 14,
    PopupUISmallClose = 15,
    ToggleUI = 16,
    BingoSlotHover = 17,
    BingoSlotPlace = 18,
    BingoInfoPopup = 19,
    BingoConfirm = 20,
    BingoPanelOpen = 21,
};

}  // namespace Audio

// What the two music sources are doing: one of them sounding, or one fading into the other.
enum class BGMPlayingType : int { None = 0, SourceA = 1, SourceB = 2, AtoB = 3, BtoA = 4 };

// The specializations stand outside namespace Audio because EnumNames is a global template, and a
// specialization must be declared in a namespace that encloses its template.
template <>
struct EnumNames<Audio::SoundEventType> {
    static constexpr std::string_view typeName = "SoundEventType";
    // Deduction turns each literal into a const char*, so the pairs share one type even though the
    // names differ in length; std::array needs that to deduce its element type.
    static constexpr std::array entries = {std::pair{Audio::SoundEventType::SFX, "SFX"},
                                           std::pair{Audio::SoundEventType::BGM, "BGM"},
                                           std::pair{Audio::SoundEventType::UI, "UI"}};
};

template <>
struct EnumNames<BGMPlayingType> {
    static constexpr std::string_view typeName = "BGMPlayingType";
    static constexpr std::array entries = {
        std::pair{BGMPlayingType::None, "None"}, std::pair{BGMPlayingType::SourceA, "SourceA"},
        std::pair{BGMPlayingType::SourceB, "SourceB"}, std::pair{BGMPlayingType::AtoB, "AtoB"},
        std::pair{BGMPlayingType::BtoA, "BtoA"}};
};

template <>
struct EnumNames<Audio::BlessingMechanismType> {
    static constexpr std::string_view typeName = "BlessingMechanismType";
    static constexpr std::array entries = {
        std::pair{Audio::BlessingMechanismType::Spawn, "Spawn"},
        std::pair{Audio::BlessingMechanismType::Activate, "Activate"},
        std::pair{Audio::BlessingMechanismType::Trigger, "Trigger"},
        std::pair{Audio::BlessingMechanismType::Acquire, "Acquire"},
        std::pair{Audio::BlessingMechanismType::FloatAway, "FloatAway"}};
};

template <>
struct EnumNames<Audio::UIActionType> {
    using T = Audio::UIActionType;
    static constexpr std::string_view typeName = "UIActionType";
    // Entry i holds value i, for example entry 7 is TabSwitch = 7. The compiler does not check the
    // list against the enum, so an action left out here simply has no name in the table.
    static constexpr std::array entries = {
        std::pair{T::Click, "Click"},
        std::pair{T::Hover, "Hover"},
        std::pair{T::Select, "Select"},
        std::pair{T::Confirm, "Confirm"},
        std::pair{T::Cancel, "Cancel"},
        std::pair{T::MenuOpen, "MenuOpen"},
        std::pair{T::MenuClose, "MenuClose"},
        std::pair{T::TabSwitch, "TabSwitch"},
        std::pair{T::Notification, "Notification"},
        std::pair{T::Warning, "Warning"},
        std::pair{T::Error, "Error"},
        std::pair{T::LevelUp, "LevelUp"},
        std::pair{T::Achievement, "Achievement"},
        std::pair{T::QuestComplete, "QuestComplete"},
        std::pair{T::PopupUISmall, "PopupUISmall"},
        std::pair{T::PopupUISmallClose, "PopupUISmallClose"},
        std::pair{T::ToggleUI, "ToggleUI"},
        std::pair{T::BingoSlotHover, "BingoSlotHover"},
        std::pair{T::BingoSlotPlace, "BingoSlotPlace"},
        std::pair{T::BingoInfoPopup, "BingoInfoPopup"},
        std::pair{T::BingoConfirm, "BingoConfirm"},
        std::pair{T::BingoPanelOpen, "BingoPanelOpen"},
    };
};
