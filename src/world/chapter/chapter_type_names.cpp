/*
 * Converts chapter types to names and back by scanning one shared table, so a name written from a
 * listed type always reads back as that type.
 */
#include "world/chapter/chapter_type_names.h"

#include <array>
#include <utility>

namespace {
// Names are matched exactly, case included, so changing a spelling here breaks content that uses
// the old one. A new chapter type needs a row before files can name it.
constexpr std::array kNames = {
    std::pair{ChapterType::None, std::string_view("None")},
    std::pair{ChapterType::Prison, std::string_view("Prison")},
    std::pair{ChapterType::Library, std::string_view("Library")},
    std::pair{ChapterType::Sewer, std::string_view("Sewer")},
    std::pair{ChapterType::Training, std::string_view("Training")},
    std::pair{ChapterType::Kitchen, std::string_view("Kitchen")},
    std::pair{ChapterType::ClockTower, std::string_view("ClockTower")},
    std::pair{ChapterType::SanctuaryGarden, std::string_view("SanctuaryGarden")},
    std::pair{ChapterType::Ruins, std::string_view("Ruins")},
    std::pair{ChapterType::Cethedral, std::string_view("Cethedral")},
    std::pair{ChapterType::Palace, std::string_view("Palace")},
    std::pair{ChapterType::FrozenPalace, std::string_view("FrozenPalace")},
    std::pair{ChapterType::BurningPalace, std::string_view("BurningPalace")},
    std::pair{ChapterType::RadiantPalace, std::string_view("RadiantPalace")},
};
}  // namespace

std::string ChapterTypeName(ChapterType type) {
    for (const auto& [entry, name] : kNames)
        if (entry == type) return std::string(name);
    // A value outside the table is written as its number, which ParseChapterType does not read
    // back.
    return std::to_string(static_cast<int>(type));
}

// "None" succeeds and gives ChapterType::None; nullopt is kept for names that are not in the
// table, the empty one among them.
std::optional<ChapterType> ParseChapterType(std::string_view name) {
    for (const auto& [entry, entryName] : kNames)
        if (entryName == name) return entry;
    return std::nullopt;
}
