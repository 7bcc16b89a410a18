#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "core/data/enum_names.h"

// The languages the game offers, in the order of the language popup's slots.
enum class LanguageType : int {
    Korean = 0,
    English = 1,
    Japanese = 2,
    Chinese = 3,
    Chinese2 = 4,
    Portuguese = 5,
    Russian = 6,
    Spanish = 7,
    German = 8,
    French = 9,
    Spanish2 = 10,
};

inline constexpr int kLanguageTypeCount = 11;

template <>
struct EnumNames<LanguageType> {
    static constexpr std::string_view typeName = "LanguageType";
    static constexpr std::array entries = {
        std::pair{LanguageType::Korean, "Korean"},
        std::pair{LanguageType::English, "English"},
        std::pair{LanguageType::Japanese, "Japanese"},
        std::pair{LanguageType::Chinese, "Chinese"},
        std::pair{LanguageType::Chinese2, "Chinese2"},
        std::pair{LanguageType::Portuguese, "Portuguese"},
        std::pair{LanguageType::Russian, "Russian"},
        std::pair{LanguageType::Spanish, "Spanish"},
        std::pair{LanguageType::German, "German"},
        std::pair{LanguageType::French, "French"},
        std::pair{LanguageType::Spanish2, "Spanish2"},
    };
};

// "ko-KR", "en-US", ...; a value outside the enum throws std::out_of_range naming "type".
std::string_view GetLocaleCode(LanguageType type);
