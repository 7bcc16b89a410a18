/*
 * Picks the next focused button by scoring centres in canvas units; it only returns the choice and
 * changes no button.
 */
#include "engine/ui/focus_navigation.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

bool TakesInput(const Button* b) {
    return b && b->isActiveAndEnabled() && b->interactable && GroupsAllowInput(b->gameObject());
}

Vec2 CentreOf(const Button& b) {
    auto* rect = b.GetComponent<RectTransform>();
    if (!rect) return {};
    Rect r = rect->canvasRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

Button* NavigateFocus(std::span<Button* const> candidates, const Button* current, Vec2 direction) {
    // A current button that no longer takes input counts as none, so focus recovers to the first
    // usable candidate.
    if (!TakesInput(current)) {
        for (Button* b : candidates)
            if (TakesInput(b)) return b;
        return nullptr;
    }
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Written as a negation so a NaN length is refused along with zero.
    if (!(length > 0)) return nullptr;
    Vec2 dir{direction.x / length, direction.y / length};
    Vec2 from = CentreOf(*current);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Button* b : candidates) {
        if (b == current || !TakesInput(b)) continue;
        Vec2 to = CentreOf(*b);
        Vec2 d{to.x - from.x, to.y - from.y};
        float along = d.x * dir.x + d.y * dir.y;
        if (along <= 0.5f) continue;
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Moving right, a button at offset (30, 0) scores 30 and one at (10, 12) scores 10 + 24 =
        // 34, so the one in the row wins though it is farther away. On a tie the earlier candidate
        // stays.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

}  // namespace engine::ui
