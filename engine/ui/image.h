#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class Renderer;
class SpriteDrawSystem;
struct Material;
struct SpriteLook;
}  // namespace engine

namespace engine::ui {

// Fills its object's RectTransform rectangle. Without a sprite it is a flat box of `color`,
// optionally framed the way the interface's panels are: an `outline` line one canvas unit
// wide at the very edge, a `border` line one unit wide inside it, the fill inside both
// (dark fill, light border, dark outline makes a panel). With a sprite name it paints that
// procedural look (the world sprites' looks table) stretched over the rectangle, tinted by
// `color`; the look's own scale is not applied, the rectangle decides the size. A sprite with
// pixel art draws its art instead, tinted by `color`: a sheet with a border as a nine-slice
// over the whole rectangle (one art pixel a canvas unit), any other centred at the largest
// whole zoom that fits (shrunk to fit only in a smaller rectangle). With a
// material whose shader is a screen wipe (see wipe_painter.h) it draws that wipe in `color`
// instead, driven by the material's values; other shaders leave the plain look.
//
// `raycastTarget` images are what a pointer lands on (UiDrawSystem::RaycastAll): the topmost
// one under a press takes it, so whatever lies under a popup's dim or panel stays untouched.
class Image final : public Component {
  public:
    bool raycastTarget = true;

    Image() = default;
    explicit Image(Color color) : color_(color) {}

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite);
    std::optional<Color> border() const { return border_; }
    void SetBorder(std::optional<Color> color) { border_ = color; }
    std::optional<Color> outline() const { return outline_; }
    void SetOutline(std::optional<Color> color) { outline_ = color; }
    // Shared by whoever set it; give the image a copy to animate it on its own.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Draws into `screen` (pixels, y down) with every colour's alpha multiplied by `alpha`;
    // `linePixels` is the width of one canvas unit on screen. Looks come from `looks`, which
    // may be null when the image has no sprite.
    void Paint(Renderer& renderer, const Rect& screen, float alpha, float linePixels,
               SpriteDrawSystem* looks) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    const SpriteLook& Look(SpriteDrawSystem& looks) const;

    Color color_ = Color::White();
    std::string sprite_;
    std::optional<Color> border_;
    std::optional<Color> outline_;
    std::shared_ptr<Material> material_;
    // The looks table's entry for sprite_, kept until the table changes.
    mutable const SpriteLook* look_ = nullptr;
    mutable uint64_t lookGeneration_ = 0;
};

}  // namespace engine::ui
