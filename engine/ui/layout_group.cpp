/*
 * Turns a group's settings into anchored positions and sizes for its children. Each late update
 * takes a snapshot through Look and compares it with the one kept from the last layout; a
 * difference or the dirty flag leads to LayOutNow. That gathers the children, hands them to the
 * subclass's Place with the padded size, and takes a new snapshot. Both Place versions compute
 * upper-left corners with y going negative downward and leave the writing to PlaceChild.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui {

namespace {

// The children a group places, gathered again for each layout (layouts are rare).
void Gather(const GameObject& object, std::vector<RectTransform*>& out) {
    out.clear();
    const Transform& t = object.transform();
    for (size_t i = 0, n = t.childCount(); i < n; ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        auto* rect = child.GetComponent<RectTransform>();
        if (rect && child.activeSelf() && rect->enabled()) out.push_back(rect);
    }
}

float NonNegative(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

}  // namespace

void LayoutGroup::OnEnable() {
    dirty_ = true;
}

LayoutGroup::Seen LayoutGroup::Look() const {
    Seen seen;
    seen.hierarchy = Transform::hierarchyVersion();
    if (auto* system = Runtime::Current().TryService<UiDrawSystem>())
        seen.structure = system->structureVersion();
    if (auto* rect = GetComponent<RectTransform>()) seen.size = rect->rectSize();
    const Transform& t = transform();
    seen.children = t.childCount();
    for (size_t i = 0; i < seen.children; ++i) {
        auto* rect = t.GetChild(i)->gameObject().GetComponent<RectTransform>();
        // The odd weights 1, 3, 5 make the sum depend on order: widths 10 and 20 give 10 + 60 =
        // 70, swapped they give 20 + 30 = 50.
        if (rect) seen.childSizes += rect->sizeDelta.x * float(2 * i + 1) + rect->sizeDelta.y;
    }
    return seen;
}

void LayoutGroup::LateUpdate() {
    Seen now = Look();
    if (!dirty_ && now.hierarchy == seen_.hierarchy && now.structure == seen_.structure &&
        now.size.x == seen_.size.x && now.size.y == seen_.size.y &&
        now.childSizes == seen_.childSizes && now.children == seen_.children)
        return;
    LayOutNow();
}

void LayoutGroup::LayOutNow() {
    dirty_ = false;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        seen_ = Look();
        return;
    }
    // The buffer keeps its capacity between layouts, and Gather clears it first.
    static thread_local std::vector<RectTransform*> children;
    Gather(gameObject(), children);
    Vec2 size = rect->rectSize();
    Vec2 inner{std::max(0.0f, size.x - padding.left - padding.right),
               std::max(0.0f, size.y - padding.top - padding.bottom)};
    // Place must get at least one child: the grid's used - 1 and rows - 1 are unsigned and would
    // wrap at zero.
    if (!children.empty()) Place(children.data(), children.size(), inner);
    // Taken after Place, because PlaceChild writes the sizeDelta values that Look reads; an
    // earlier snapshot would make the group's own writes look like a change.
    seen_ = Look();
}

void LayoutGroup::PlaceChild(RectTransform& child, Vec2 corner, Vec2 size) {
    // With both anchors on one point their span is zero, so sizeDelta is the child's whole size.
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // The anchored position is the pivot's, so the corner is shifted by the pivot's share of the
    // size: corner (10, -5), size 40 by 20 and a centred pivot give (30, -15).
    child.SetAnchoredPosition(
        {corner.x + child.pivot.x * size.x, corner.y - (1 - child.pivot.y) * size.y});
}

Vec2 LayoutGroup::AlignmentFractions() const {
    const int a = static_cast<int>(childAlignment);
    // Relies on the enum running in rows of three: MiddleRight is 5, so 5 % 3 = 2 gives x = 1 and
    // 5 / 3 = 1 gives y = 0.5.
    return {float(a % 3) / 2, float(a / 3) / 2};
}

void VerticalLayoutGroup::Place(RectTransform* const* children, size_t count, Vec2 inner) {
    const float gap = std::isfinite(spacing) ? spacing : 0.0f;
    float total = 0;
    for (size_t i = 0; i < count; ++i)
        total += NonNegative(children[i]->rectSize().y) + (i > 0 ? gap : 0.0f);
    const Vec2 align = AlignmentFractions();
    // A stack taller than the padded height makes the difference negative, so it overflows below,
    // on both sides or above, as the alignment says.
    float y = -padding.top - (inner.y - total) * align.y;
    for (size_t i = 0; i < count; ++i) {
        RectTransform& child = *children[i];
        // Read before PlaceChild moves the anchors, so a stretched child keeps the size it
        // resolves to now.
        Vec2 own = child.rectSize();
        Vec2 size{controlChildWidth ? inner.x : NonNegative(own.x), NonNegative(own.y)};
        float x = padding.left + (inner.x - size.x) * align.x;
        PlaceChild(child, {x, y}, size);
        y -= size.y + gap;
    }
}

size_t GridLayoutGroup::ColumnsFor(size_t count, float innerWidth) const {
    if (constraintCount > 0) return static_cast<size_t>(constraintCount);
    const float cell = NonNegative(cellSize.x);
    const float gap = std::isfinite(spacing.x) ? spacing.x : 0.0f;
    size_t fits = 1;
    // n cells need only n - 1 gaps, so one gap is added to the width first: width 100, cell 16 and
    // gap 4 give 104 / 20, hence 5 columns.
    if (cell + gap > 0)
        fits = static_cast<size_t>(std::max(1.0f, std::floor((innerWidth + gap) / (cell + gap))));
    return std::max<size_t>(1, std::min(fits, std::max<size_t>(1, count)));
}

void GridLayoutGroup::Place(RectTransform* const* children, size_t count, Vec2 inner) {
    const Vec2 cell{NonNegative(cellSize.x), NonNegative(cellSize.y)};
    const Vec2 gap{std::isfinite(spacing.x) ? spacing.x : 0.0f,
                   std::isfinite(spacing.y) ? spacing.y : 0.0f};
    const size_t columns = ColumnsFor(count, inner.x);
    // A single part-filled row is aligned by the cells it uses, not by all its columns.
    const size_t used = std::min(columns, count);
    // Rounds up: 7 children in 3 columns take 3 rows.
    const size_t rows = (count + columns - 1) / columns;
    const Vec2 block{float(used) * cell.x + float(used - 1) * gap.x,
                     float(rows) * cell.y + float(rows - 1) * gap.y};
    const Vec2 align = AlignmentFractions();
    const float left = padding.left + (inner.x - block.x) * align.x;
    const float top = -padding.top - (inner.y - block.y) * align.y;
    for (size_t i = 0; i < count; ++i) {
        const size_t column = i % columns, row = i / columns;
        PlaceChild(*children[i],
                   {left + float(column) * (cell.x + gap.x), top - float(row) * (cell.y + gap.y)},
                   cell);
    }
}

}  // namespace engine::ui
