/*
 * Lets data create the interface components by name. Each kind pairs a plain struct of fields,
 * whose initial values stand for whatever the data omits, with a lambda that adds the component to
 * an object and copies the fields in. The Check overloads add warnings to the report and change
 * nothing, so the lambdas deal with unusable values themselves, often through the same helpers
 * that the checks use. Adding a field therefore means touching the struct, its TESSERA_FIELDS
 * list, the lambda and, where values can be wrong, the check.
 */
#include "engine/ui/ui_components.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/localization/localized_text.h"
#include "engine/render/hex_color.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drag_events.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/overlay_canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/typewriter.h"
#include "engine/ui/wipe_painter.h"

namespace engine::ui {

namespace {

// Pairs are vectors rather than Vec2, so that a list of the wrong length can be held and reported
// by Check. The two optional fields are applied only when the data gives them; the others are
// applied in any case, so their initial values here decide the result: anchors and pivot at the
// centre, no size delta.
struct RectTransformFields {
    std::vector<float> anchorMin{0.5f, 0.5f};
    std::vector<float> anchorMax{0.5f, 0.5f};
    std::vector<float> pivot{0.5f, 0.5f};
    std::optional<std::vector<float>> anchoredPosition;
    std::vector<float> sizeDelta{0, 0};
    std::optional<std::vector<float>> scale;
    TESSERA_FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale)
};

struct CanvasGroupFields {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    TESSERA_FIELDS(alpha, interactable, blocksRaycasts)
};

// A colour left out stays empty, and the button then keeps the colour it was constructed with.
struct ButtonFields {
    bool interactable = true;
    std::optional<std::string> normalColor;
    std::optional<std::string> highlightedColor;
    std::optional<std::string> disabledColor;
    TESSERA_FIELDS(interactable, normalColor, highlightedColor, disabledColor)
};

// Colours stay as text here so that Check can quote a malformed one; ColorOf converts them when
// the component is built. An empty material means none is set.
struct ImageFields {
    std::optional<std::string> color;
    std::string sprite;
    std::optional<std::string> border;
    std::optional<std::string> outline;
    std::string material;
    bool raycastTarget = true;
    TESSERA_FIELDS(color, sprite, border, outline, material, raycastTarget)
};

// The alignment is kept as the written name, which AlignmentOf translates, so an unknown name can
// be quoted in the warning.
struct TextFields {
    std::string text;
    std::optional<std::string> color;
    float fontSize = Text::kDefaultFontSize;
    std::string alignment = "Center";
    bool richText = true;
    TESSERA_FIELDS(text, color, fontSize, alignment, richText)
};

struct CanvasFields {
    int sortingOrder = 0;
    TESSERA_FIELDS(sortingOrder)
};

// For components without settings: the visitor is offered no field, but registration still gets a
// type of the usual shape.
struct NoFields {
    template <class Visitor>
    void Fields(Visitor&) {}
};

// The part that both layout groups share. It has no TESSERA_FIELDS of its own, so each derived
// struct has to list padding and childAlignment beside its own fields. Spacing is left to them
// because its type differs: one number for the vertical group, a pair for the grid.
struct LayoutFields {
    // [left, right, top, bottom]
    std::vector<float> padding{0, 0, 0, 0};
    std::string childAlignment = "UpperLeft";
};

struct VerticalLayoutFields : LayoutFields {
    float spacing = 0;
    bool controlChildWidth = false;
    TESSERA_FIELDS(padding, childAlignment, spacing, controlChildWidth)
};

struct GridLayoutFields : LayoutFields {
    std::vector<float> cellSize{16, 16};
    std::vector<float> spacing{0, 0};
    // 0 fits the width; a negative count is reported by Check and raised to 0 when applied.
    int constraintCount = 0;
    TESSERA_FIELDS(padding, childAlignment, cellSize, spacing, constraintCount)
};

// The values repeat ScrollRect's own defaults. Both axis flags are assigned whether or not the
// data names them, so a default changed only in the class would be overridden from here.
struct ScrollRectFields {
    std::string content;
    std::string viewport;
    float scrollSensitivity = 16;
    bool vertical = true;
    bool horizontal = false;
    TESSERA_FIELDS(content, viewport, scrollSensitivity, vertical, horizontal)
};

// Repeats the defaults of Typewriter; the two flags are applied even when the data leaves them
// out, so both places have to agree.
struct TypewriterFields {
    float charactersPerSecond = 40;
    float disappearCharactersPerSecond = 80;
    bool useUnscaledTime = true;
    bool typingEnabled = true;
    TESSERA_FIELDS(charactersPerSecond, disappearCharactersPerSecond, useUnscaledTime,
                   typingEnabled)
};

// The position in this table is the enum value: ChildAlignmentOf casts the index, so the order has
// to match ChildAlignment. "MiddleCenter", for instance, becomes value 4.
constexpr const char* kAlignmentNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};

// Matches the exact spelling, case included. An unknown name gives nullopt, which CheckLayout
// reports and ApplyLayout replaces with UpperLeft.
std::optional<ChildAlignment> ChildAlignmentOf(const std::string& name) {
    for (size_t i = 0; i < std::size(kAlignmentNames); ++i)
        if (name == kAlignmentNames[i]) return static_cast<ChildAlignment>(i);
    return std::nullopt;
}

struct LocalizedTextFields {
    std::string table;
    std::string entry;
    TESSERA_FIELDS(table, entry)
};

struct OverlayCanvasFields {
    template <class Visitor>
    void Fields(Visitor&) {}
};

// Case-sensitive, and nullopt for any other name; Check turns that into a warning and the Text
// lambda into Center.
std::optional<TextAlign> AlignmentOf(const std::string& name) {
    if (name == "Left") return TextAlign::Left;
    if (name == "Center") return TextAlign::Center;
    if (name == "Right") return TextAlign::Right;
    return std::nullopt;
}

struct SliderFields {
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    std::string fillRect;
    TESSERA_FIELDS(minValue, maxValue, value, fillRect)
};

// True for an empty list, so callers test the length as well.
bool AllFinite(const std::vector<float>& values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Accepts exactly what PairOf accepts, so a pair that draws this warning is also one that PairOf
// replaces with its fallback. Keep the two conditions the same.
void CheckPair(const std::vector<float>& pair, const char* field, JsonReadReport& report) {
    if (pair.size() != 2 || !AllFinite(pair))
        report.warnings.push_back(std::string(field) + ": expected [x, y] of finite numbers");
}

void CheckFinite(float value, const char* field, JsonReadReport& report) {
    if (!std::isfinite(value))
        report.warnings.push_back(std::string(field) + ": expected a finite number");
}

// An absent colour is fine and gives no warning; only text that ParseHexColor rejects does.
void CheckColor(const std::optional<std::string>& text, const char* field, JsonReadReport& report) {
    if (text && !ParseHexColor(*text))
        report.warnings.push_back(std::string(field) +
                                  ": expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" +
                                  *text + "\"");
}

// Empty both for an absent colour and for a malformed one, so callers treat the two alike.
std::optional<Color> ColorOf(const std::optional<std::string>& text) {
    return text ? ParseHexColor(*text) : std::nullopt;
}

// Takes the pair whole or not at all: [3] or [3, infinity] gives the fallback, never a mix of the
// two.
Vec2 PairOf(const std::vector<float>& pair, Vec2 fallback) {
    return pair.size() == 2 && AllFinite(pair) ? Vec2{pair[0], pair[1]} : fallback;
}

void Check(RectTransformFields& f, JsonReadReport& report) {
    CheckPair(f.anchorMin, "anchorMin", report);
    CheckPair(f.anchorMax, "anchorMax", report);
    CheckPair(f.pivot, "pivot", report);
    if (f.anchoredPosition) CheckPair(*f.anchoredPosition, "anchoredPosition", report);
    CheckPair(f.sizeDelta, "sizeDelta", report);
    // A scale may have two or three numbers, unlike the other lists here, so CheckPair does not
    // fit.
    if (f.scale && (f.scale->size() < 2 || f.scale->size() > 3 || !AllFinite(*f.scale)))
        report.warnings.push_back("scale: expected [x, y] or [x, y, z] of finite numbers");
}

void Check(CanvasGroupFields& f, JsonReadReport& report) {
    // Written as a negated range test so that NaN, for which every comparison is false, is
    // reported too.
    if (!(f.alpha >= 0 && f.alpha <= 1))
        report.warnings.push_back("alpha: expected a number from 0 to 1");
}

void Check(ImageFields& f, JsonReadReport& report) {
    CheckColor(f.color, "color", report);
    CheckColor(f.border, "border", report);
    CheckColor(f.outline, "outline", report);
    // An empty name means no material and passes; any other has to be a wipe shader.
    if (!f.material.empty() && !IsWipeShader(f.material))
        report.warnings.push_back("material: unknown shader \"" + f.material + "\" (known: \"" +
                                  std::string(kScrollWipeShader) + "\", \"" +
                                  std::string(kCircleWipeShader) + "\")");
}

void Check(TextFields& f, JsonReadReport& report) {
    CheckColor(f.color, "color", report);
    // Tests the same condition as Text::SetFontSize, which uses the default size for whatever is
    // reported here.
    if (!(std::isfinite(f.fontSize) && f.fontSize > 0))
        report.warnings.push_back("fontSize: expected a number above 0");
    if (!AlignmentOf(f.alignment))
        report.warnings.push_back("alignment: expected \"Left\", \"Center\" or \"Right\", got \"" +
                                  f.alignment + "\"");
}

void Check(OverlayCanvasFields&, JsonReadReport&) {}

// Called by the Check of both layout groups, which then add the checks for their own fields.
void CheckLayout(LayoutFields& f, JsonReadReport& report) {
    if (f.padding.size() != 4 || !AllFinite(f.padding))
        report.warnings.push_back("padding: expected [left, right, top, bottom] of finite numbers");
    if (!ChildAlignmentOf(f.childAlignment))
        report.warnings.push_back(
            "childAlignment: expected one of UpperLeft, UpperCenter, "
            "UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
            "LowerLeft, LowerCenter, LowerRight; got \"" +
            f.childAlignment + "\"");
}

void Check(VerticalLayoutFields& f, JsonReadReport& report) {
    CheckLayout(f, report);
    CheckFinite(f.spacing, "spacing", report);
}

void Check(GridLayoutFields& f, JsonReadReport& report) {
    CheckLayout(f, report);
    CheckPair(f.cellSize, "cellSize", report);
    CheckPair(f.spacing, "spacing", report);
    if (f.constraintCount < 0)
        report.warnings.push_back("constraintCount: expected 0 (fit the width) or more");
}

void Check(ScrollRectFields& f, JsonReadReport& report) {
    CheckFinite(f.scrollSensitivity, "scrollSensitivity", report);
}

void Check(TypewriterFields& f, JsonReadReport& report) {
    // A rate of 0 would never finish typing, so it is reported like a negative one.
    if (!(std::isfinite(f.charactersPerSecond) && f.charactersPerSecond > 0))
        report.warnings.push_back("charactersPerSecond: expected a number above 0");
    if (!(std::isfinite(f.disappearCharactersPerSecond) && f.disappearCharactersPerSecond > 0))
        report.warnings.push_back("disappearCharactersPerSecond: expected a number above 0");
}

// Padding is replaced only by a complete list of four finite numbers and otherwise stays as the
// group has it. The alignment is always set, with UpperLeft for an unknown name.
void ApplyLayout(LayoutGroup& group, const LayoutFields& f) {
    if (f.padding.size() == 4 && AllFinite(f.padding))
        group.padding = {f.padding[0], f.padding[1], f.padding[2], f.padding[3]};
    group.childAlignment = ChildAlignmentOf(f.childAlignment).value_or(ChildAlignment::UpperLeft);
}

void Check(ButtonFields& f, JsonReadReport& report) {
    CheckColor(f.normalColor, "normalColor", report);
    CheckColor(f.highlightedColor, "highlightedColor", report);
}

void Check(SliderFields& f, JsonReadReport& report) {
    CheckFinite(f.minValue, "minValue", report);
    CheckFinite(f.maxValue, "maxValue", report);
    CheckFinite(f.value, "value", report);
}

}  // namespace

// Registers each kind under the name that data uses for it. The lambdas run later, once per
// component built, and capture nothing: all they need arrives as the object and its fields.
void RegisterUiComponents(ComponentFactory& factory) {
    RegisterFieldsKind<RectTransformFields>(
        factory, "RectTransform", [](GameObject& object, const RectTransformFields& f) {
            auto& rect = object.AddComponent<RectTransform>();
            // The fallback is the component's present value, so an unusable pair leaves that
            // member as constructed.
            rect.anchorMin = PairOf(f.anchorMin, rect.anchorMin);
            rect.anchorMax = PairOf(f.anchorMax, rect.anchorMax);
            rect.pivot = PairOf(f.pivot, rect.pivot);
            rect.sizeDelta = PairOf(f.sizeDelta, rect.sizeDelta);
            // Absent and malformed differ here: without the field the position is not touched,
            // while a malformed pair sets a default Vec2.
            if (f.anchoredPosition)
                rect.SetAnchoredPositionFromData(PairOf(*f.anchoredPosition, {}));
            if (f.scale && f.scale->size() >= 2 && AllFinite(*f.scale)) {
                const std::vector<float>& s = *f.scale;
                // Scale belongs to the object's Transform, not to the RectTransform. With two
                // numbers z becomes 1, so [2, 3] scales by 2, 3, 1.
                object.transform().SetLocalScale({s[0], s[1], s.size() == 3 ? s[2] : 1.0f});
            }
        });
    RegisterFieldsKind<CanvasGroupFields>(factory, "CanvasGroup",
                                          [](GameObject& object, const CanvasGroupFields& f) {
                                              auto& group = object.AddComponent<CanvasGroup>();
                                              group.SetAlpha(f.alpha);
                                              group.interactable = f.interactable;
                                              group.blocksRaycasts = f.blocksRaycasts;
                                          });
    RegisterFieldsKind<ImageFields>(factory, "Image", [](GameObject& object, const ImageFields& f) {
        auto& image = object.AddComponent<Image>();
        // An absent or malformed colour leaves the image's own. Border and outline differ: their
        // optional is passed on as it is, empty included.
        if (auto c = ColorOf(f.color)) image.SetColor(*c);
        image.SetSprite(f.sprite);
        image.SetBorder(ColorOf(f.border));
        image.SetOutline(ColorOf(f.outline));
        image.raycastTarget = f.raycastTarget;
        // Each image gets a Material of its own, so changing one does not affect another image
        // with the same shader.
        if (!f.material.empty())
            image.SetMaterial(std::make_shared<Material>(Material{f.material, {}}));
    });
    RegisterFieldsKind<TextFields>(factory, "Text", [](GameObject& object, const TextFields& f) {
        // The text goes in before the rich text flag is known. That costs nothing, since Text
        // parses on first use rather than on construction.
        auto& text = object.AddComponent<Text>(f.text);
        if (auto c = ColorOf(f.color)) text.SetColor(*c);
        text.SetFontSize(f.fontSize);
        text.SetAlignment(AlignmentOf(f.alignment).value_or(TextAlign::Center));
        text.SetRichText(f.richText);
    });
    RegisterFieldsKind<CanvasFields>(
        factory, "Canvas", [](GameObject& object, const CanvasFields& f) {
            object.AddComponent<Canvas>().SetSortingOrder(f.sortingOrder);
        });
    RegisterFieldsKind<NoFields>(factory, "RectMask", [](GameObject& object, const NoFields&) {
        object.AddComponent<RectMask>();
    });
    RegisterFieldsKind<NoFields>(factory, "DragEvents", [](GameObject& object, const NoFields&) {
        object.AddComponent<DragEvents>();
    });
    RegisterFieldsKind<VerticalLayoutFields>(
        factory, "VerticalLayoutGroup", [](GameObject& object, const VerticalLayoutFields& f) {
            auto& group = object.AddComponent<VerticalLayoutGroup>();
            // Applies the shared fields through the base class; only the group's own fields follow
            // here.
            ApplyLayout(group, f);
            if (std::isfinite(f.spacing)) group.spacing = f.spacing;
            group.controlChildWidth = f.controlChildWidth;
        });
    RegisterFieldsKind<GridLayoutFields>(factory, "GridLayoutGroup",
                                         [](GameObject& object, const GridLayoutFields& f) {
                                             auto& group = object.AddComponent<GridLayoutGroup>();
                                             ApplyLayout(group, f);
                                             group.cellSize = PairOf(f.cellSize, group.cellSize);
                                             group.spacing = PairOf(f.spacing, group.spacing);
                                             // Keeps a negative count from reaching the group: -2
                                             // becomes 0, which fits the width.
                                             group.constraintCount = std::max(0, f.constraintCount);
                                         });
    RegisterFieldsKind<ScrollRectFields>(factory, "ScrollRect",
                                         [](GameObject& object, const ScrollRectFields& f) {
                                             auto& scroll = object.AddComponent<ScrollRect>();
                                             // Only the paths are stored here; the view looks them
                                             // up when it wakes, so the named children need not
                                             // exist yet.
                                             scroll.SetContentPath(f.content);
                                             scroll.SetViewportPath(f.viewport);
                                             if (std::isfinite(f.scrollSensitivity))
                                                 scroll.scrollSensitivity = f.scrollSensitivity;
                                             scroll.vertical = f.vertical;
                                             scroll.horizontal = f.horizontal;
                                         });
    RegisterFieldsKind<TypewriterFields>(
        factory, "Typewriter", [](GameObject& object, const TypewriterFields& f) {
            auto& typewriter = object.AddComponent<Typewriter>();
            // A rate that Check would report is left out, and the typewriter keeps its own
            // default.
            if (std::isfinite(f.charactersPerSecond) && f.charactersPerSecond > 0)
                typewriter.charactersPerSecond = f.charactersPerSecond;
            if (std::isfinite(f.disappearCharactersPerSecond) && f.disappearCharactersPerSecond > 0)
                typewriter.disappearCharactersPerSecond = f.disappearCharactersPerSecond;
            typewriter.useUnscaledTime = f.useUnscaledTime;
            typewriter.SetTypingEnabled(f.typingEnabled);
        });
    RegisterFieldsKind<ButtonFields>(factory, "Button",
                                     [](GameObject& object, const ButtonFields& f) {
                                         auto& button = object.AddComponent<Button>();
                                         button.interactable = f.interactable;
                                         if (auto c = ColorOf(f.normalColor))
                                             button.normalColor = *c;
                                         if (auto c = ColorOf(f.highlightedColor))
                                             button.highlightedColor = *c;
                                         if (auto c = ColorOf(f.disabledColor))
                                             button.disabledColor = *c;
                                         // Comes after the fields above, so that the call finds
                                         // the interactable flag and colours from the data in
                                         // place.
                                         button.SetHighlighted(false);
                                     });
    RegisterFieldsKind<LocalizedTextFields>(
        factory, "LocalizedText", [](GameObject& object, const LocalizedTextFields& f) {
            object.AddComponent<LocalizedText>().SetEntry(f.table, f.entry);
        });
    RegisterFieldsKind<OverlayCanvasFields>(factory, "OverlayCanvas",
                                            [](GameObject& object, const OverlayCanvasFields&) {
                                                object.AddComponent<OverlayCanvas>();
                                            });
    RegisterFieldsKind<SliderFields>(factory, "Slider",
                                     [](GameObject& object, const SliderFields& f) {
                                         auto& slider = object.AddComponent<Slider>();
                                         slider.SetFillRectPath(f.fillRect);
                                         // The range has to come before the value, because
                                         // SetValue clamps at once: with a range of 0 to 100, a
                                         // value of 50 set first would be cut to 1 by the default
                                         // range of 0 to 1.
                                         slider.SetRange(f.minValue, f.maxValue);
                                         slider.SetValue(f.value);
                                     });
}

}  // namespace engine::ui
