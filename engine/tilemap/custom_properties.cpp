/*
 * Looks properties up by exact name and hands out typed values. The typed getters go through Find
 * and then test what the property holds, so an absent name and a value of another kind both end as
 * nullopt.
 */
#include "engine/tilemap/custom_properties.h"

namespace engine {

std::string_view ToString(PropertyType type) {
    switch (type) {
        case PropertyType::String:
            return "string";
        case PropertyType::Int:
            return "int";
        case PropertyType::Float:
            return "float";
        case PropertyType::Bool:
            return "bool";
        case PropertyType::Color:
            return "color";
        case PropertyType::File:
            return "file";
        case PropertyType::Object:
            return "object";
        case PropertyType::Class:
            return "class";
    }
    // Reached only by a value that matches no enumerator, such as one cast from a number.
    return "unknown";
}

const CustomProperty* CustomProperties::Find(std::string_view name) const {
    // When a name occurs twice, the first one saved wins. The returned pointer refers into
    // properties_ and is good only as long as that vector is.
    for (const CustomProperty& property : properties_)
        if (property.name == name) return &property;
    return nullptr;
}

std::optional<std::string_view> CustomProperties::GetString(std::string_view name) const {
    const CustomProperty* property = Find(name);
    if (!property) return std::nullopt;
    // The view refers to the stored string, so it must not outlive these properties.
    if (const auto* text = std::get_if<std::string>(&property->value)) return *text;
    return std::nullopt;
}

std::optional<int> CustomProperties::GetInt(std::string_view name) const {
    const CustomProperty* property = Find(name);
    if (!property) return std::nullopt;
    if (const auto* number = std::get_if<int>(&property->value)) return *number;
    return std::nullopt;
}

std::optional<double> CustomProperties::GetFloat(std::string_view name) const {
    const CustomProperty* property = Find(name);
    if (!property) return std::nullopt;
    if (const auto* number = std::get_if<double>(&property->value)) return *number;
    // Tests the type, not just the variant, because object ids are ints too: an Object holding 7
    // answers GetInt but not GetFloat.
    if (property->type == PropertyType::Int) return double(std::get<int>(property->value));
    return std::nullopt;
}

std::optional<bool> CustomProperties::GetBool(std::string_view name) const {
    const CustomProperty* property = Find(name);
    if (!property) return std::nullopt;
    if (const auto* flag = std::get_if<bool>(&property->value)) return *flag;
    return std::nullopt;
}

const CustomProperties& CustomProperties::None() {
    static const CustomProperties none;
    return none;
}

}  // namespace engine
