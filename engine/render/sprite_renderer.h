#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/material_properties.h"
#include "engine/render/sorted_renderer.h"

namespace engine {

struct SpriteLook;

// Draws the procedural look of a named sprite (see SpriteLooks) centred on its object.
//
// The box is size() world units (1 x 1 by default: one cell) times the object's world
// scale (x, y) times the look's own scale; the object's world rotation turns it, a
// negative scale or flipX/flipY mirrors it (the letter stays readable). An empty sprite
// name draws nothing; a name without a look draws the placeholder.
//
// Material properties the pass reads, like a sprite shader's:
//   "_Hit"           float 0..1: moves the drawn colours' rgb toward "_HitColor" by this
//                    much (times that colour's alpha); alpha stays, so a faded sprite
//                    stays faded. 1 while a hit flash is on.
//   "_HitColor"      colour of the flash, white when unset.
//   "_LightingColor" the outline colour effects drive (an attack wind-up glows red): a
//                    band one art pixel wide around the outside of the shape in this
//                    colour, its alpha times the sprite's alpha; unset or transparent
//                    draws no band. It does not tint the sprite: its reset value is opaque
//                    black, a plain dark outline.
// The drawn colours are the look's colours times color() (the tint, alpha included).
class SpriteRenderer : public SortedRenderer {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite);

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // World units before the object's scale.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
    void SetColor(std::string_view name, Color value) { properties_.SetColor(name, value); }
    Color GetColorProperty(std::string_view name) const { return properties_.GetColor(name); }
    bool HasProperty(std::string_view name) const { return properties_.Has(name); }
    MaterialProperties& properties() { return properties_; }
    const MaterialProperties& properties() const { return properties_; }

    Rect ScreenBounds(const DrawContext& context) const override;
    void Draw(const DrawContext& context) const override;

    // Draws `look` as an unrotated, unmirrored, unflashed renderer of `size` world units
    // with tint `tint` on an object at `position` would: for layers that draw many still
    // looks without an object each.
    static void DrawStill(const DrawContext& context, const SpriteLook& look, Vec3 position,
                          Vec2 size, Color tint);

  private:
    const SpriteLook& Look(SpriteDrawSystem& system) const;

    std::string sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    Vec2 size_{1, 1};
    MaterialProperties properties_;

    // The look found for sprite_ in the table of that generation.
    mutable const SpriteLook* look_ = nullptr;
    mutable uint64_t lookGeneration_ = 0;
};

}  // namespace engine
