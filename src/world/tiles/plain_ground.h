#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/runtime.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class ObjectTemplate;
class SpriteDrawSystem;
struct SpriteLook;
}  // namespace engine

// How a plain-ground template is drawn: its SpriteRenderer's sprite (empty when it has
// none, or a disabled one), tint, size and sorting keys, read once from the template.
struct GroundLook {
    std::string sprite;
    engine::Color color = engine::Color::White();
    engine::Vec2 size{1, 1};
    int sortingLayerId = 0;
    int sortingOrder = 0;

    // The sprite's look in the draw system's current table; found again when the table
    // changes.
    const engine::SpriteLook& Look(engine::SpriteDrawSystem& system) const;

  private:
    mutable const engine::SpriteLook* look_ = nullptr;
    mutable uint64_t lookGeneration_ = 0;
};

// Which templates are plain ground (see RoomGround), decided once per template on the
// template probe's sample and kept for the run.
class PlainGroundCatalog : public engine::RuntimeService {
  public:
    explicit PlainGroundCatalog(engine::Runtime&) {}

    static PlainGroundCatalog& Current() {
        return engine::Runtime::Current().Service<PlainGroundCatalog>();
    }

    // The template's look when it is plain ground; null for any other template and for
    // null.
    const GroundLook* Find(const engine::ObjectTemplate* objectTemplate);

  private:
    // Null values remember templates that are not plain ground.
    std::unordered_map<const engine::ObjectTemplate*, std::unique_ptr<GroundLook>> known_;
};
