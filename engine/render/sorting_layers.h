#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SortingLayer {
    int id = 0;
    std::string name;
    int order = 0;
};

// The named bands world drawing is sorted by, before any renderer's own sorting order:
// every renderer of a layer with a lower order draws behind every renderer of a higher
// one. "Default" (id 0, order 0) always exists; the game defines its own layers by name
// at start-up (e.g. "Floor" at -10, "Effects" at 10). Ids are handed out in definition
// order and never change, so a renderer can keep an id while orders are tuned. Layers
// of equal order keep their definition order.
//
// The table is process-wide (layers describe the game's content, not one runtime) and,
// like the rest of the engine, main-thread only.
class SortingLayers {
  public:
    static constexpr int kDefaultId = 0;

    // Adds the layer, or moves an existing one of that name to `order`; returns its id.
    static int Define(std::string_view name, int order);
    // The id of the layer with this name, if there is one.
    static std::optional<int> Find(std::string_view name);
    static bool Exists(int id);
    // Order of the layer; an unknown id sorts as Default.
    static int OrderOf(int id);
    // Empty for an unknown id.
    static std::string_view NameOf(int id);
    // Every layer, back to front.
    static std::vector<SortingLayer> All();
};

}  // namespace engine
