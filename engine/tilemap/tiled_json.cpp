#include "engine/tilemap/tiled_json.h"

#include <cmath>
#include <limits>

namespace engine::tilemap_detail {

std::optional<int64_t> AsInteger(const Json& value) {
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        if (number > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return int64_t(number);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        double number = value.get<double>();
        // 2^63 itself does not fit, hence the strict upper test.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -0x1p63 &&
            number < 0x1p63)
            return int64_t(number);
    }
    return std::nullopt;
}

Error FieldError(const std::string& where, std::string_view field, std::string_view problem) {
    return Error(where + ": field '" + std::string(field) + "' " + std::string(problem),
                 ErrorKind::InvalidArgument);
}

namespace {

Error Missing(const std::string& where, std::string_view field) {
    return FieldError(where, field, "is missing");
}

Error WrongType(const std::string& where, std::string_view field, std::string_view expected,
                const Json& got) {
    return FieldError(
        where, field,
        "must be " + std::string(expected) + ", got " + std::string(JsonTypeName(got)));
}

const Json* FindField(const Json& object, std::string_view field) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(std::string(field));
    return it == object.end() ? nullptr : &*it;
}

Result<int64_t> ReadIntValue(const Json& value, std::string_view field, const std::string& where,
                             int64_t min, int64_t max) {
    std::optional<int64_t> number = AsInteger(value);
    if (!number) return WrongType(where, field, "an integer", value);
    if (*number < min || *number > max) {
        std::string range = max == std::numeric_limits<int64_t>::max()
                                ? "at least " + std::to_string(min)
                                : "from " + std::to_string(min) + " to " + std::to_string(max);
        return FieldError(where, field, "is " + std::to_string(*number) + ", must be " + range);
    }
    return *number;
}

}  // namespace

Result<int64_t> RequireInt(const Json& object, std::string_view field, const std::string& where,
                           int64_t min, int64_t max) {
    const Json* value = FindField(object, field);
    if (!value) return Missing(where, field);
    return ReadIntValue(*value, field, where, min, max);
}

Result<int64_t> OptionalInt(const Json& object, std::string_view field, int64_t fallback,
                            const std::string& where, int64_t min, int64_t max) {
    const Json* value = FindField(object, field);
    if (!value) return fallback;
    return ReadIntValue(*value, field, where, min, max);
}

Result<std::string> RequireString(const Json& object, std::string_view field,
                                  const std::string& where) {
    const Json* value = FindField(object, field);
    if (!value) return Missing(where, field);
    if (!value->is_string()) return WrongType(where, field, "a string", *value);
    return value->get<std::string>();
}

Result<std::string> OptionalString(const Json& object, std::string_view field, std::string fallback,
                                   const std::string& where) {
    const Json* value = FindField(object, field);
    if (!value) return fallback;
    if (!value->is_string()) return WrongType(where, field, "a string", *value);
    return value->get<std::string>();
}

Result<bool> OptionalBool(const Json& object, std::string_view field, bool fallback,
                          const std::string& where) {
    const Json* value = FindField(object, field);
    if (!value) return fallback;
    if (!value->is_boolean()) return WrongType(where, field, "a boolean", *value);
    return value->get<bool>();
}

Result<double> OptionalNumber(const Json& object, std::string_view field, double fallback,
                              const std::string& where) {
    const Json* value = FindField(object, field);
    if (!value) return fallback;
    if (!value->is_number()) return WrongType(where, field, "a number", *value);
    return value->get<double>();
}

Result<const Json*> RequireArray(const Json& object, std::string_view field,
                                 const std::string& where) {
    const Json* value = FindField(object, field);
    if (!value) return Missing(where, field);
    if (!value->is_array()) return WrongType(where, field, "an array", *value);
    return value;
}

namespace {

std::optional<PropertyType> ParsePropertyType(std::string_view name) {
    for (PropertyType type :
         {PropertyType::String, PropertyType::Int, PropertyType::Float, PropertyType::Bool,
          PropertyType::Color, PropertyType::File, PropertyType::Object, PropertyType::Class}) {
        if (ToString(type) == name) return type;
    }
    return std::nullopt;
}

Result<CustomProperty> ReadProperty(const Json& entry, const std::string& owner, size_t index) {
    std::string where = owner + ": property " + std::to_string(index);
    if (!entry.is_object())
        return Error(where + ": must be an object, got " + std::string(JsonTypeName(entry)),
                     ErrorKind::InvalidArgument);
    CustomProperty property;
    Result<std::string> name = RequireString(entry, "name", where);
    if (!name) return name.error();
    property.name = std::move(name).value();
    std::string here = owner + ": property '" + property.name + "'";

    // Files saved before typed properties existed leave the type out: it was text.
    Result<std::string> typeName = OptionalString(entry, "type", "string", here);
    if (!typeName) return typeName.error();
    std::optional<PropertyType> type = ParsePropertyType(typeName.value());
    if (!type) return FieldError(here, "type", "is '" + typeName.value() + "', an unknown kind");
    property.type = *type;
    Result<std::string> customType = OptionalString(entry, "propertytype", "", here);
    if (!customType) return customType.error();
    property.customType = std::move(customType).value();

    auto it = entry.find("value");
    if (it == entry.end()) {
        // A class property left at its defaults is saved without a value.
        if (property.type == PropertyType::Class) return property;
        return FieldError(here, "value", "is missing");
    }
    const Json& value = *it;
    switch (property.type) {
        case PropertyType::String:
        case PropertyType::Color:
        case PropertyType::File:
            if (!value.is_string()) return WrongType(here, "value", "text", value);
            property.value = value.get<std::string>();
            break;
        case PropertyType::Int:
        case PropertyType::Object: {
            Result<int64_t> number =
                ReadIntValue(value, "value", here, std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max());
            if (!number) return number.error();
            property.value = int(number.value());
            break;
        }
        case PropertyType::Float:
            if (!value.is_number()) return WrongType(here, "value", "a number", value);
            property.value = value.get<double>();
            break;
        case PropertyType::Bool:
            if (!value.is_boolean()) return WrongType(here, "value", "a boolean", value);
            property.value = value.get<bool>();
            break;
        case PropertyType::Class:
            if (!value.is_object()) return WrongType(here, "value", "an object", value);
            break;
    }
    return property;
}

}  // namespace

Result<CustomProperties> ReadCustomProperties(const Json& owner, const std::string& where) {
    const Json* list = FindField(owner, "properties");
    if (!list) return CustomProperties();
    if (!list->is_array()) return WrongType(where, "properties", "an array", *list);
    std::vector<CustomProperty> properties;
    properties.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        Result<CustomProperty> property = ReadProperty((*list)[i], where, i);
        if (!property) return property.error();
        for (const CustomProperty& earlier : properties) {
            if (earlier.name == property.value().name)
                return Error(where + ": property '" + earlier.name + "' is given twice",
                             ErrorKind::InvalidArgument);
        }
        properties.push_back(std::move(property).value());
    }
    return CustomProperties(std::move(properties));
}

}  // namespace engine::tilemap_detail
