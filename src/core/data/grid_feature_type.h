/*
 * Numbers the feature kinds and gives the names by which ParseEnum and EnumName convert them.
 */
#pragma once

#include "core/data/enum_names.h"

// The kinds of dungeon features a room places from the chapter's feature databases.
enum class GridFeatureType : int {
    Box = 0,
    Pot = 1,
    Chest = 2,
    Prop = 3,
    SecretRoomSpawner = 4,
};

// An enumerator added above needs a pair here too: without one ParseEnum rejects its name and
// EnumName returns its number as text.
template <>
struct EnumNames<GridFeatureType> {
    static constexpr std::string_view typeName = "GridFeatureType";
    static constexpr std::array entries = {
        std::pair{GridFeatureType::Box, std::string_view("Box")},
        std::pair{GridFeatureType::Pot, std::string_view("Pot")},
        std::pair{GridFeatureType::Chest, std::string_view("Chest")},
        std::pair{GridFeatureType::Prop, std::string_view("Prop")},
        std::pair{GridFeatureType::SecretRoomSpawner, std::string_view("SecretRoomSpawner")},
    };
};
