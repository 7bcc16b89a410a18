/*
 * Keeps floats and colours in two maps keyed by name. Each setter erases the name from the other
 * map before storing, so a name is in one map at most. The getters only look up, so reading an
 * absent name does not add it.
 */
#include "engine/render/material_properties.h"

namespace engine {

namespace {

// Searches with the string_view first, so a std::string key is built only for a new name, not each
// time an effect updates its value.
template <class Map, class Value>
void Put(Map& map, std::string_view name, Value value) {
    auto it = map.find(name);
    if (it != map.end()) {
        it->second = value;
    } else {
        map.emplace(std::string(name), value);
    }
}

template <class Map>
void Erase(Map& map, std::string_view name) {
    auto it = map.find(name);
    // Erasing the end iterator is undefined, so an absent name has to be skipped.
    if (it != map.end()) map.erase(it);
}

}  // namespace

void MaterialProperties::SetFloat(std::string_view name, float value) {
    Erase(colors_, name);
    Put(floats_, name, value);
}

float MaterialProperties::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    // A name that holds a colour also reads as 0 here, since only the float map is searched.
    return it == floats_.end() ? 0.0f : it->second;
}

void MaterialProperties::SetColor(std::string_view name, Color value) {
    Erase(floats_, name);
    Put(colors_, name, value);
}

Color MaterialProperties::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::Clear() : it->second;
}

bool MaterialProperties::Has(std::string_view name) const {
    return HasFloat(name) || HasColor(name);
}
bool MaterialProperties::HasFloat(std::string_view name) const {
    return floats_.contains(name);
}
bool MaterialProperties::HasColor(std::string_view name) const {
    return colors_.contains(name);
}

void MaterialProperties::Remove(std::string_view name) {
    Erase(floats_, name);
    Erase(colors_, name);
}

void MaterialProperties::Clear() {
    floats_.clear();
    colors_.clear();
}

}  // namespace engine
