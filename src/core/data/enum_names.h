#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Content files name enum values by their C++ names ("Slime", "Player"), so a file reads
// the same as the code and a renumbering never silently changes what a file means. Each
// enum that files use specializes EnumNames next to its definition:
//
//   template <> struct EnumNames<EffectCategory> {
//       static constexpr std::string_view typeName = "EffectCategory";
//       static constexpr std::array entries = { std::pair{EffectCategory::Player, "Player"}, ... };
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::typeName;
    EnumNames<E>::entries;
};

// The value's name, or its number when the value has none (a count marker cast from an int).
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [entry, name] : EnumNames<E>::entries)
        if (entry == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& [entry, entryName] : EnumNames<E>::entries)
        if (name == entryName) return entry;
    return std::nullopt;
}

// Lets JSON records read a named enum from its name (engine/util/json_record.h looks this
// up next to the enum).
template <NamedEnum E>
bool JsonEnumFromName(E& value, std::string_view name) {
    std::optional<E> parsed = ParseEnum<E>(name);
    if (!parsed) return false;
    value = *parsed;
    return true;
}
