/*
 * Represents a set of chapters as one value with a bit per chapter, and links it to the
 * single-chapter enumeration. Content names are turned into flags through the EnumNames table and
 * joined with the or operator. To ask whether a chapter is in a set, ChapterTypeConverter turns
 * the chapter into its flag and HasAllFlags tests it. A new chapter has to be added to the flags,
 * to All, to the list of chapters, to the name table and to the converter's switch together.
 */
#pragma once

#include <array>
#include <cstdint>

#include "core/chapter_type.h"
#include "core/data/enum_names.h"

// Chapters as bits, so content can name a set of chapters ("spawns in the prison and the
// library") in one value. The bit values are stored in content files by name only.
enum class ChapterTypeWithFlag : uint32_t {
    // No bit at all: the starting value for joining flags, since or-ing it in changes nothing.
    None = 0,
    // From here each chapter takes the next power of two. These numbers are unrelated to
    // ChapterType's integers (Sewer is 4 here and 22 there), so a cast between the two
    // enumerations gives a wrong value; go through ChapterTypeConverter.
    Prison = 1,
    Library = 2,
    Sewer = 4,
    Training = 8,
    Kitchen = 16,
    ClockTower = 32,
    SanctuaryGarden = 64,
    Ruins = 128,
    Cethedral = 256,
    Palace = 512,
    FrozenPalace = 1024,
    BurningPalace = 2048,
    RadiantPalace = 4096,
    // The thirteen chapter bits together: 4096 x 2 - 1 = 8191. It is a written number, so a
    // fourteenth chapter with bit 8192 would be outside it until it is raised to 16383.
    All = 8191,
};

// A scoped enum has no bitwise operators of its own, hence the casts to the underlying type and
// back. Prison | Sewer is 1 | 4 = 5, a valid value although no enumerator has it.
constexpr ChapterTypeWithFlag operator|(ChapterTypeWithFlag a, ChapterTypeWithFlag b) {
    return ChapterTypeWithFlag(uint32_t(a) | uint32_t(b));
}
// Keeps the bits both sides share: 5 & Sewer is 4, and 5 & Library is None.
constexpr ChapterTypeWithFlag operator&(ChapterTypeWithFlag a, ChapterTypeWithFlag b) {
    return ChapterTypeWithFlag(uint32_t(a) & uint32_t(b));
}
// Every bit of `flags` is set in `set`.
constexpr bool HasAllFlags(ChapterTypeWithFlag set, ChapterTypeWithFlag flags) {
    // With set = Prison | Library (3), Prison passes because 3 & 1 = 1, and Prison | Sewer (5)
    // fails because 3 & 5 = 1. Flags of None pass against any set, so a chapter that converts to
    // None counts as contained everywhere.
    return (set & flags) == flags;
}

// Every chapter value in the enumeration's order, None first.
inline constexpr std::array kAllChapterTypes = {
    ChapterType::None,          ChapterType::Prison,          ChapterType::Library,
    ChapterType::Sewer,         ChapterType::Training,        ChapterType::Kitchen,
    ChapterType::ClockTower,    ChapterType::SanctuaryGarden, ChapterType::Ruins,
    ChapterType::Cethedral,     ChapterType::Palace,          ChapterType::FrozenPalace,
    ChapterType::BurningPalace, ChapterType::RadiantPalace,
};

// The names by which content writes these flags. All is listed too, so one name can stand for the
// full set; a combination such as 5 has no name.
template <>
struct EnumNames<ChapterTypeWithFlag> {
    static constexpr std::string_view typeName = "ChapterTypeWithFlag";
    static constexpr std::array entries = {
        std::pair{ChapterTypeWithFlag::None, std::string_view("None")},
        std::pair{ChapterTypeWithFlag::Prison, std::string_view("Prison")},
        std::pair{ChapterTypeWithFlag::Library, std::string_view("Library")},
        std::pair{ChapterTypeWithFlag::Sewer, std::string_view("Sewer")},
        std::pair{ChapterTypeWithFlag::Training, std::string_view("Training")},
        std::pair{ChapterTypeWithFlag::Kitchen, std::string_view("Kitchen")},
        std::pair{ChapterTypeWithFlag::ClockTower, std::string_view("ClockTower")},
        std::pair{ChapterTypeWithFlag::SanctuaryGarden, std::string_view("SanctuaryGarden")},
        std::pair{ChapterTypeWithFlag::Ruins, std::string_view("Ruins")},
        std::pair{ChapterTypeWithFlag::Cethedral, std::string_view("Cethedral")},
        std::pair{ChapterTypeWithFlag::Palace, std::string_view("Palace")},
        std::pair{ChapterTypeWithFlag::FrozenPalace, std::string_view("FrozenPalace")},
        std::pair{ChapterTypeWithFlag::BurningPalace, std::string_view("BurningPalace")},
        std::pair{ChapterTypeWithFlag::RadiantPalace, std::string_view("RadiantPalace")},
        std::pair{ChapterTypeWithFlag::All, std::string_view("All")},
    };
};

struct ChapterTypeConverter {
    // The flag of the same name; None for None and any value that is not a chapter.
    static constexpr ChapterTypeWithFlag ChapterTypeToFlag(ChapterType chapter) {
        // There is no default case, so compilers that check switches over enumerations can point
        // out a chapter added without a case.
        switch (chapter) {
            case ChapterType::Prison:
                return ChapterTypeWithFlag::Prison;
            case ChapterType::Library:
                return ChapterTypeWithFlag::Library;
            case ChapterType::Sewer:
                return ChapterTypeWithFlag::Sewer;
            case ChapterType::Training:
                return ChapterTypeWithFlag::Training;
            case ChapterType::Kitchen:
                return ChapterTypeWithFlag::Kitchen;
            case ChapterType::ClockTower:
                return ChapterTypeWithFlag::ClockTower;
            case ChapterType::SanctuaryGarden:
                return ChapterTypeWithFlag::SanctuaryGarden;
            case ChapterType::Ruins:
                return ChapterTypeWithFlag::Ruins;
            case ChapterType::Cethedral:
                return ChapterTypeWithFlag::Cethedral;
            case ChapterType::Palace:
                return ChapterTypeWithFlag::Palace;
            case ChapterType::FrozenPalace:
                return ChapterTypeWithFlag::FrozenPalace;
            case ChapterType::BurningPalace:
                return ChapterTypeWithFlag::BurningPalace;
            case ChapterType::RadiantPalace:
                return ChapterTypeWithFlag::RadiantPalace;
            case ChapterType::None:
                break;
        }
        // Reached by None and by an integer cast to ChapterType that matches no enumerator, such
        // as 12.
        return ChapterTypeWithFlag::None;
    }
};
