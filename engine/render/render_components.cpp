/*
 * Registers the render components with the factory under their template names. Sprite, text and
 * camera each have a struct of fields whose initial values stand for absent keys, a Check overload
 * that adds warnings to the report, and a lambda that adds the component and applies the fields.
 * Check hands no parsed values on, so the lambdas parse colours and test numbers again. Light2D is
 * registered directly, with its own field list.
 */
#include "engine/render/render_components.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/hex_color.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace engine {

namespace {

// Optional fields tell an absent key from a given one, so the renderer's own colour and layer stay
// when the template names none. The vector does not fix the length of size, so its count must be
// tested before indexing.
struct SpriteRendererFields {
    std::string sprite;
    std::optional<std::string> color;
    std::optional<std::string> sortingLayer;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    std::vector<float> size{1, 1};
    TESSERA_FIELDS(sprite, color, sortingLayer, sortingOrder, flipX, flipY, size)
};

// The two heights are optional so that the setter for each runs only when the template gives that
// height.
struct TextRendererFields {
    std::string text;
    std::optional<std::string> color;
    std::optional<float> pixelHeight;
    std::optional<float> worldHeight;
    std::string alignment = "center";
    std::optional<std::string> shadow;
    std::optional<std::string> sortingLayer;
    int sortingOrder = 0;
    TESSERA_FIELDS(text, color, pixelHeight, worldHeight, alignment, shadow, sortingLayer,
                   sortingOrder)
};

// The two numbers share Camera's constants, but pixelSnapping and isMain repeat Camera's initial
// values and are applied even when absent. Changing such a default in Camera alone would not reach
// cameras built from templates.
struct CameraFields {
    float orthographicSize = Camera::kDefaultOrthographicSize;
    float pixelsPerUnit = Camera::kDefaultPixelsPerUnit;
    bool pixelSnapping = true;
    std::optional<std::string> background;
    bool isMain = false;
    TESSERA_FIELDS(orthographicSize, pixelsPerUnit, pixelSnapping, background, isMain)
};

// Gives nullopt both for absent text and for text that does not parse; only the second adds a
// warning. The Check overloads call it for that warning and ignore the result.
std::optional<Color> CheckColor(const std::optional<std::string>& text, const char* field,
                                JsonReadReport& report) {
    if (!text) return std::nullopt;
    auto color = ParseHexColor(*text);
    if (!color)
        report.warnings.push_back(std::string(field) +
                                  ": expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" +
                                  *text + "\"");
    return color;
}

void CheckPositive(float value, const char* field, JsonReadReport& report) {
    // Written as a negated comparison so that NaN is reported too; value <= 0 would let it
    // through.
    if (!(value > 0)) report.warnings.push_back(std::string(field) + ": expected a number above 0");
}

// Matches the exact lower-case names, so "Left" gives nullopt and Check warns about it.
std::optional<TextAlign> AlignFromName(const std::string& name) {
    if (name == "left") return TextAlign::Left;
    if (name == "center") return TextAlign::Center;
    if (name == "right") return TextAlign::Right;
    return std::nullopt;
}

void Check(SpriteRendererFields& f, JsonReadReport& report) {
    CheckColor(f.color, "color", report);
    // The count comes first, because the element checks below index both entries.
    if (f.size.size() != 2) {
        report.warnings.push_back("size: expected [width, height]");
    } else {
        CheckPositive(f.size[0], "size[0]", report);
        CheckPositive(f.size[1], "size[1]", report);
    }
}

void Check(TextRendererFields& f, JsonReadReport& report) {
    CheckColor(f.color, "color", report);
    CheckColor(f.shadow, "shadow", report);
    if (f.pixelHeight) CheckPositive(*f.pixelHeight, "pixelHeight", report);
    if (f.worldHeight) CheckPositive(*f.worldHeight, "worldHeight", report);
    if (!AlignFromName(f.alignment))
        report.warnings.push_back("alignment: expected \"left\", \"center\" or \"right\", got \"" +
                                  f.alignment + "\"");
}

void Check(CameraFields& f, JsonReadReport& report) {
    CheckPositive(f.orthographicSize, "orthographicSize", report);
    CheckPositive(f.pixelsPerUnit, "pixelsPerUnit", report);
    CheckColor(f.background, "background", report);
}

// Without a layer the renderer keeps the one it has; an unknown name keeps it too, but
// SetSortingLayer logs a warning. The order is set in either case, 0 when the template has none.
void ApplySorting(SortedRenderer& r, const std::optional<std::string>& layer, int order) {
    if (layer) r.SetSortingLayer(*layer);
    r.SetSortingOrder(order);
}

}  // namespace

void RegisterRenderComponents(ComponentFactory& factory) {
    RegisterFieldsKind<SpriteRendererFields>(
        factory, "SpriteRenderer", [](GameObject& object, const SpriteRendererFields& f) {
            auto& sprite = object.AddComponent<SpriteRenderer>(f.sprite);
            // An absent colour and an unreadable one both end as nullopt here and leave the
            // renderer's own colour.
            if (auto c = f.color ? ParseHexColor(*f.color) : std::nullopt) sprite.SetColor(*c);
            sprite.SetFlipX(f.flipX);
            sprite.SetFlipY(f.flipY);
            // Width and height are applied together or not at all: [2, 0] leaves the renderer's
            // size as it was, not 2 wide.
            if (f.size.size() == 2 && f.size[0] > 0 && f.size[1] > 0)
                sprite.SetSize({f.size[0], f.size[1]});
            ApplySorting(sprite, f.sortingLayer, f.sortingOrder);
        });
    RegisterFieldsKind<TextRendererFields>(
        factory, "TextRenderer", [](GameObject& object, const TextRendererFields& f) {
            auto& text = object.AddComponent<TextRenderer>(f.text);
            if (auto c = f.color ? ParseHexColor(*f.color) : std::nullopt) text.SetColor(*c);
            // Here the parse result is passed on as it is, so shadow text that does not parse
            // hands over nullopt instead of skipping the call.
            if (f.shadow) text.SetShadowColor(ParseHexColor(*f.shadow));
            if (f.pixelHeight && *f.pixelHeight > 0) text.SetPixelHeight(*f.pixelHeight);
            if (f.worldHeight && *f.worldHeight > 0) text.SetWorldHeight(*f.worldHeight);
            if (auto align = AlignFromName(f.alignment)) text.SetAlignment(*align);
            ApplySorting(text, f.sortingLayer, f.sortingOrder);
        });
    RegisterFieldsKind<CameraFields>(
        factory, "Camera", [](GameObject& object, const CameraFields& f) {
            auto& camera = object.AddComponent<Camera>();
            // The setter would raise 0 to its minimum of 0.01, an extreme zoom; skipping the call
            // keeps the default of 5.
            if (f.orthographicSize > 0) camera.SetOrthographicSize(f.orthographicSize);
            // A value such as 0.5 passes this test, and the setter then raises it to 1.
            if (f.pixelsPerUnit > 0) camera.SetPixelsPerUnit(f.pixelsPerUnit);
            camera.SetPixelSnapping(f.pixelSnapping);
            if (auto c = f.background ? ParseHexColor(*f.background) : std::nullopt)
                camera.SetBackgroundColor(*c);
            camera.SetMain(f.isMain);
        });
    factory.Register<Light2D>("Light2D");
}

}  // namespace engine
