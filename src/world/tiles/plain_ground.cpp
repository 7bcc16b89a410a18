/*
 * Decides whether a template can be drawn as plain ground and remembers the answer. Find
 * classifies a template on its first request by inspecting the probe's sample, and later requests
 * read the map. The resulting GroundLook finds its sprite in the draw system only when it is
 * drawn.
 */
#include "world/tiles/plain_ground.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_renderer.h"
#include "world/grid/grid_tile.h"
#include "world/tiles/template_probe.h"

const engine::SpriteLook& GroundLook::Look(engine::SpriteDrawSystem& system) const {
    // The pointer belongs to one generation of the table, so it is resolved again once the
    // generation differs.
    if (!look_ || lookGeneration_ != system.looks().generation()) {
        look_ = &system.ResolveLook(sprite);
        lookGeneration_ = system.looks().generation();
    }
    return *look_;
}

namespace {

// Exactly a Floor (not a kind of floor: those have behaviour), at most a SpriteRenderer
// beside it, no children, and built active.
std::unique_ptr<GroundLook> Classify(const engine::ObjectTemplate& objectTemplate) {
    if (!objectTemplate.active()) return nullptr;
    const engine::GameObject* root = TemplateProbe::Current().RootOf(&objectTemplate);
    if (!root || !root->children().empty()) return nullptr;
    bool floor = false;
    const engine::SpriteRenderer* renderer = nullptr;
    for (const auto& component : root->components()) {
        const engine::Component& c = *component;
        // typeid matches the exact type, so a subclass of Floor lands in the last branch and
        // rejects the template, as does a second Floor or a second SpriteRenderer.
        if (typeid(c) == typeid(Floor) && !floor) {
            floor = true;
        } else if (typeid(c) == typeid(engine::SpriteRenderer) && !renderer) {
            renderer = static_cast<const engine::SpriteRenderer*>(&c);
        } else {
            return nullptr;
        }
    }
    if (!floor) return nullptr;
    auto look = std::make_unique<GroundLook>();
    if (renderer && renderer->enabled()) {
        look->sprite = renderer->sprite();
        look->color = renderer->color();
        look->size = renderer->size();
        look->sortingLayerId = renderer->sortingLayerId();
        look->sortingOrder = renderer->sortingOrder();
    }
    return look;
}

}  // namespace

const GroundLook* PlainGroundCatalog::Find(const engine::ObjectTemplate* objectTemplate) {
    if (!objectTemplate) return nullptr;
    auto it = known_.find(objectTemplate);
    // The map holds looks through unique_ptr, so growing it does not move them; room grounds keep
    // these addresses in their pieces.
    if (it == known_.end()) it = known_.emplace(objectTemplate, Classify(*objectTemplate)).first;
    return it->second.get();
}
