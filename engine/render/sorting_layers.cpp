/*
 * Keeps one process-wide table in which a layer's id is its index, so a lookup by id is a bounds
 * check and an array access, while a lookup by name scans the table. Define only appends entries
 * or changes an order in place, which keeps ids handed out earlier valid.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<SortingLayer>& Table() {
    static std::vector<SortingLayer> layers{{SortingLayers::kDefaultId, "Default", 0}};
    return layers;
}

}  // namespace

int SortingLayers::Define(std::string_view name, int order) {
    auto& layers = Table();
    for (SortingLayer& layer : layers) {
        if (layer.name == name) {
            layer.order = order;
            return layer.id;
        }
    }
    int id = static_cast<int>(layers.size());
    layers.push_back({id, std::string(name), order});
    return id;
}

std::optional<int> SortingLayers::Find(std::string_view name) {
    for (const SortingLayer& layer : Table())
        if (layer.name == name) return layer.id;
    return std::nullopt;
}

bool SortingLayers::Exists(int id) {
    return id >= 0 && id < static_cast<int>(Table().size());
}

int SortingLayers::OrderOf(int id) {
    return Exists(id) ? Table()[size_t(id)].order : 0;
}

// The view points into the table's own string and holds only until Define adds a layer, so copy a
// name that must last longer.
std::string_view SortingLayers::NameOf(int id) {
    return Exists(id) ? std::string_view(Table()[size_t(id)].name) : std::string_view();
}

std::vector<SortingLayer> SortingLayers::All() {
    std::vector<SortingLayer> out = Table();
    // The copy starts in definition order, and the stable sort keeps that order among equal
    // layers.
    std::stable_sort(out.begin(), out.end(), [](const SortingLayer& a, const SortingLayer& b) {
        return a.order < b.order;
    });
    return out;
}

}  // namespace engine
