#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The value kinds the map editor offers for custom properties.
enum class PropertyType : uint8_t {
    String,
    Int,
    Float,
    Bool,
    Color,   // text, "#AARRGGBB"
    File,    // text, a path relative to the file that holds the property
    Object,  // int, the id of a map object (0 for none)
    Class,   // a record of members; kept by name only, its members are not read
};

// "string", "int", "float", "bool", "color", "file", "object", "class": the names the
// editor writes.
std::string_view ToString(PropertyType type);

struct CustomProperty {
    std::string name;
    PropertyType type = PropertyType::String;
    // The editor's name of a user-defined enum or class type; empty for plain values.
    std::string customType;
    std::variant<std::monostate, std::string, int, double, bool> value;
};

// The custom properties of a map, layer, tileset or tile, in the order they were saved.
// Getters answer nothing when the property is absent or of another kind, so a caller
// that requires one can report "missing or not an int" with its own context.
class CustomProperties {
  public:
    CustomProperties() = default;
    explicit CustomProperties(std::vector<CustomProperty> properties)
        : properties_(std::move(properties)) {}

    const CustomProperty* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    // String, File and Color properties.
    std::optional<std::string_view> GetString(std::string_view name) const;
    // Int and Object properties.
    std::optional<int> GetInt(std::string_view name) const;
    // Float properties, and Int ones (a designer may well type 2 for 2.0).
    std::optional<double> GetFloat(std::string_view name) const;
    std::optional<bool> GetBool(std::string_view name) const;

    const std::vector<CustomProperty>& all() const { return properties_; }
    bool empty() const { return properties_.empty(); }
    size_t size() const { return properties_.size(); }

    // Shared by every tile that carries no properties of its own.
    static const CustomProperties& None();

  private:
    // Linear search: a tile carries a handful of properties at most.
    std::vector<CustomProperty> properties_;
};

}  // namespace engine
