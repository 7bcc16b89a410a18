#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine::ui {

class RectTransform;

// Where a block of children sits inside the padded rectangle of their layout group.
enum class ChildAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// The part the two layout groups share: they place the active children that have a
// RectTransform, in sibling order, inside the group's rectangle less `padding`, pinning each
// child to the upper-left corner (anchors (0, 1)) at the place the layout gives it. They lay
// out again only when something they read changed: a child came, went, moved among its
// siblings or was switched on or off, the group's own size changed, a child's size changed,
// or a field was set through code (SetDirty); a frame with nothing changed costs a compare.
class LayoutGroup : public Component {
  public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Lays out at the next late update, whatever changed.
    void SetDirty() { dirty_ = true; }
    // Lays out now.
    void LayOutNow();

  protected:
    void OnEnable() override;
    void LateUpdate() override;
    // Places `count` children (`children` in sibling order) in the padded rectangle `inner`
    // (its lower-left corner relative to the group's upper-left corner, y up).
    virtual void Place(RectTransform* const* children, size_t count, Vec2 innerSize) = 0;

    // Puts a child's upper-left corner at `corner` (from the group's upper-left, y up) with
    // the given size.
    static void PlaceChild(RectTransform& child, Vec2 corner, Vec2 size);
    // 0, 0.5 or 1: where the alignment puts a block along x (left to right) and y (top to
    // bottom).
    Vec2 AlignmentFractions() const;

  private:
    // What the last layout read, to tell whether anything changed.
    struct Seen {
        uint64_t hierarchy = 0;
        uint64_t structure = 0;
        Vec2 size;
        float childSizes = 0;
        size_t children = 0;
    };
    Seen Look() const;

    bool dirty_ = true;
    Seen seen_;
};

// Stacks the children top to bottom, `spacing` apart, each keeping its height (and its width
// unless `controlChildWidth` stretches it over the padded width); the stack sits vertically and
// each child horizontally where `childAlignment` says.
class VerticalLayoutGroup final : public LayoutGroup {
  public:
    float spacing = 0;
    bool controlChildWidth = false;

  protected:
    void Place(RectTransform* const* children, size_t count, Vec2 innerSize) override;
};

// Lays the children in rows of `cellSize` cells, `spacing` apart, left to right then top to
// bottom: `constraintCount` columns when it is above 0, else as many as the padded width
// holds (at least one). The whole grid sits where `childAlignment` says.
class GridLayoutGroup final : public LayoutGroup {
  public:
    Vec2 cellSize{16, 16};
    Vec2 spacing;
    int constraintCount = 0;

    // The columns a grid of `count` children gets in `innerWidth`.
    size_t ColumnsFor(size_t count, float innerWidth) const;

  protected:
    void Place(RectTransform* const* children, size_t count, Vec2 innerSize) override;
};

}  // namespace engine::ui
