/*
 * Flattens the registered UI trees into one array in drawing order, then walks that array both to
 * paint and to hit-test. AddRect and RemoveRect edit the registry and mark it dirty; the next
 * DrawPass or RaycastAll calls Rebuild, which sorts the tree tops and has AddTree append each
 * tree. Because a parent precedes its children, one forward loop can hand layout, alpha and clip
 * down through the parent index, and a node's `end` lets it jump a hidden subtree. Painting keeps
 * its results in the nodes while hit-testing fills separate buffers, so neither needs the other to
 * have run.
 */
#include "engine/ui/ui_draw_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera_view.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

namespace {

// Marks a rect that is in no list. Being the largest size_t, it also fails the range test in
// RemoveRect, so removing an unregistered rect does nothing.
constexpr size_t kUnregistered = static_cast<size_t>(-1);

size_t Depth(const GameObject* o) {
    size_t d = 0;
    for (; o->parent(); o = o->parent())
        ++d;
    return d;
}

// Whether `a` comes before `b` in a depth-first walk of the scenes (active scene first),
// without building paths: both climb to a common parent and compare sibling places there.
bool WalksBefore(const GameObject* a, const GameObject* b, const Scene& activeScene) {
    if (a == b) return false;
    // Only the deeper object climbs at first: with depths 3 and 1, `a` goes up twice, and meeting
    // `b` on the way means one contains the other.
    size_t da = Depth(a), db = Depth(b);
    while (da > db) {
        a = a->parent();
        --da;
        if (a == b) return false;  // b is an ancestor of a
    }
    while (db > da) {
        b = b->parent();
        --db;
        if (a == b) return true;  // a is an ancestor of b
    }
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    // Here both objects share a parent or both are roots. Roots of different scenes have no common
    // sibling order, so the active scene decides.
    if (!a->parent() && &a->scene() != &b->scene()) return &a->scene() == &activeScene;
    return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex();
}

// A missing or disabled Canvas counts as 0, the same as a Canvas whose order is 0.
int SortingOrderOf(const RectTransform* top) {
    auto* canvas = top->gameObject().GetComponent<Canvas>();
    return canvas && canvas->isActiveAndEnabled() ? canvas->sortingOrder() : 0;
}

// Rectangles that lie apart give a zero extent, not a negative one: x from 0 to 10 against 20 to
// 25 gives left 20, right 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// The comparisons are strict, so rectangles that merely share an edge do not meet.
bool Meets(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

UiDrawSystem::UiDrawSystem(Runtime& runtime) : runtime_(runtime) {
    // Both hooks capture `this`, which is why the destructor removes them before anything else.
    hook_ = runtime_.AddFrameHook(
        FramePhase::Draw, [this] { DrawPass(runtime_.platform().GetRenderer(), false); },
        kDrawHookOrder);
    topHook_ = runtime_.AddFrameHook(
        FramePhase::Draw, [this] { DrawPass(runtime_.platform().GetRenderer(), true); },
        kTopDrawHookOrder);
}

UiDrawSystem::~UiDrawSystem() {
    runtime_.RemoveFrameHook(hook_);
    runtime_.RemoveFrameHook(topHook_);
    // Rects still listed may outlive the system; with the index reset, AddRect can take them
    // again.
    for (RectTransform* r : rects_)
        r->registryIndex_ = kUnregistered;
}

void UiDrawSystem::AddRect(RectTransform& rect) {
    if (rect.registryIndex_ != kUnregistered) return;
    rect.registryIndex_ = rects_.size();
    rects_.push_back(&rect);
    MarkDirty();
}

void UiDrawSystem::RemoveRect(RectTransform& rect) {
    size_t index = rect.registryIndex_;
    if (index >= rects_.size() || rects_[index] != &rect) return;
    // The last rect fills the gap, so [A, B, C] without A becomes [C, B]; list order is free
    // because Rebuild sorts the tops. If `rect` is itself the last, it briefly gets its own index
    // back, so kUnregistered must be written after this.
    rects_[index] = rects_.back();
    rects_[index]->registryIndex_ = index;
    rects_.pop_back();
    rect.registryIndex_ = kUnregistered;
    MarkDirty();
}

void UiDrawSystem::Rebuild() {
    dirty_ = false;
    // Compared with the live counter before each walk, which catches hierarchy changes without a
    // MarkDirty call.
    hierarchyVersion_ = Transform::hierarchyVersion();
    tops_.clear();
    for (RectTransform* r : rects_)
        if (!r->parentRect()) tops_.push_back(r);
    const Scene& active = runtime_.activeScene();
    std::sort(tops_.begin(), tops_.end(), [&active](RectTransform* a, RectTransform* b) {
        return WalksBefore(&a->gameObject(), &b->gameObject(), active);
    });
    // Stability keeps the scene order among equals: tops A, B, C with orders 0, 100, 0 become A,
    // C, B.
    std::stable_sort(tops_.begin(), tops_.end(), [](RectTransform* a, RectTransform* b) {
        return SortingOrderOf(a) < SortingOrderOf(b);
    });
    nodes_.clear();
    auto onTop = [](RectTransform* r) {
        auto* overlay = r->gameObject().GetComponent<OverlayCanvas>();
        return overlay && overlay->isActiveAndEnabled();
    };
    for (RectTransform* top : tops_)
        if (!onTop(top)) AddTree(*top, -1);
    // Whole trees lie on either side of this index, so a jump to a node's `end` cannot leave its
    // pass.
    topBegin_ = nodes_.size();
    for (RectTransform* top : tops_)
        if (onTop(top)) AddTree(*top, -1);
}

void UiDrawSystem::AddTree(RectTransform& rect, int parent) {
    GameObject& object = rect.gameObject();
    auto* image = object.GetComponent<Image>();
    auto* group = object.GetComponent<CanvasGroup>();
    auto* text = object.GetComponent<Text>();
    auto* mask = object.GetComponent<RectMask>();
    // The node is kept by index because the recursive calls push into nodes_ and may move its
    // storage, which would leave a reference dangling.
    size_t index = nodes_.size();
    nodes_.push_back({&rect,
                      image && image->isActiveAndEnabled() ? image : nullptr,
                      group && group->isActiveAndEnabled() ? group : nullptr,
                      text && text->isActiveAndEnabled() ? text : nullptr,
                      mask && mask->isActiveAndEnabled() ? mask : nullptr,
                      parent,
                      0,
                      1,
                      {},
                      false,
                      {}});
    Transform& t = object.transform();
    for (size_t i = 0, n = t.childCount(); i < n; ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        // A child without a RectTransform starts trees of its own further down; a child
        // whose RectTransform is off hides its subtree.
        auto* childRect = child.GetComponent<RectTransform>();
        if (childRect && childRect->registryIndex_ != kUnregistered)
            AddTree(*childRect, static_cast<int>(index));
    }
    // Known only once the subtree is appended. A top with two children, the first having one
    // child, gives ends 4, 3, 3, 4 for nodes 0 to 3.
    nodes_[index].end = nodes_.size();
}

void UiDrawSystem::ClipNode(Node& node, const Node* parent, const Rect& screen) const {
    node.clipped = parent && parent->clipped;
    node.clip = node.clipped ? parent->clip : Rect{};
    if (!node.mask) return;
    // Nested masks can only narrow the clip: an inherited span of 0 to 100 and an own span of 50
    // to 150 leave 50 to 100. The mask's own image and text are clipped as well.
    node.clip = node.clipped ? Intersect(node.clip, screen) : screen;
    node.clipped = true;
}

void UiDrawSystem::DrawUi(Renderer& renderer) {
    DrawPass(renderer, false);
    DrawPass(renderer, true);
}

void UiDrawSystem::RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& hits) {
    RaycastAll(screenPoint, runtime_.platform().GetRenderer().Size(), hits);
}

void UiDrawSystem::RaycastAll(Vec2 screenPoint, Int2 screenSize, std::vector<GameObject*>& hits) {
    hits.clear();
    if (dirty_ || hierarchyVersion_ != Transform::hierarchyVersion()) Rebuild();
    CanvasMetrics canvas = CanvasMetrics::For(screenSize);
    RectFrame canvasFrame = RectFrame::Canvas(canvas.size);
    // Forward, as drawn: a node may be hit while every group down to it is visible and
    // blocks raycasts; its frame is laid out here, the draw pass may not have run.
    castable_.assign(nodes_.size(), 0);
    std::vector<RectFrame>& frames = frames_;
    frames.resize(nodes_.size());
    // A masked node may be hit only inside its mask; clips_ holds each node's reach (an
    // unmasked one reaches the whole screen).
    const Rect everywhere{-1e9f, -1e9f, 2e9f, 2e9f};
    clips_.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size();) {
        const Node& node = nodes_[i];
        const bool parentOk = node.parent < 0 || castable_[static_cast<size_t>(node.parent)];
        const CanvasGroup* group = node.group;
        if (!parentOk || (group && (group->alpha() <= 0 || !group->blocksRaycasts))) {
            i = node.end;
            continue;
        }
        castable_[i] = 1;
        frames[i] =
            LayOut(node.parent >= 0 ? frames[static_cast<size_t>(node.parent)] : canvasFrame,
                   node.rect->spec());
        clips_[i] = node.parent >= 0 ? clips_[static_cast<size_t>(node.parent)] : everywhere;
        if (node.mask) clips_[i] = Intersect(clips_[i], canvas.ToScreen(frames[i].CanvasRect()));
        ++i;
    }
    // Backward gives the front-most hit first; top-pass nodes sit at the end of the array and so
    // precede the rest.
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& node = nodes_[i];
        if (!castable_[i] || !node.image || !node.image->raycastTarget) continue;
        if (canvas.ToScreen(frames[i].CanvasRect()).Contains(screenPoint) &&
            clips_[i].Contains(screenPoint))
            hits.push_back(&node.rect->gameObject());
    }
}

void UiDrawSystem::DrawPass(Renderer& renderer, bool topPass) {
    // The top pass adds to the same counters, so it must not clear them.
    if (!topPass) stats_ = {};
    if (dirty_ || hierarchyVersion_ != Transform::hierarchyVersion()) Rebuild();
    const size_t begin = topPass ? topBegin_ : 0;
    const size_t end = topPass ? nodes_.size() : topBegin_;
    if (begin >= end) return;

    CanvasMetrics canvas = CanvasMetrics::For(renderer.Size());
    RectFrame canvasFrame = RectFrame::Canvas(canvas.size);
    float linePixels = std::max(1.0f, SnapToPixel(canvas.scale));
    SpriteDrawSystem* looks = runtime_.TryService<SpriteDrawSystem>();

    bool clipping = false;
    Rect clip;
    size_t i = begin;
    while (i < end) {
        Node& node = nodes_[i];
        const Node* parent = node.parent >= 0 ? &nodes_[static_cast<size_t>(node.parent)] : nullptr;
        // The parent's alpha, frame and clip are already this frame's, since a skipped parent
        // takes its subtree with it. Groups at 0.5 and 0.5 leave 0.25 below the inner one.
        node.alpha = parent ? parent->alpha : 1.0f;
        if (node.group) node.alpha *= node.group->alpha();
        if (node.alpha <= 0) {
            i = node.end;
            continue;
        }
        node.frame = LayOut(parent ? parent->frame : canvasFrame, node.rect->spec());
        ++stats_.nodes;
        const Rect nodeScreen = canvas.ToScreen(node.frame.CanvasRect());
        // Must come before the out-of-mask skip below, because the children read this node's clip
        // even when it paints nothing.
        ClipNode(node, parent, nodeScreen);
        // The renderer is told only when the clip differs from the one in force, so a run of nodes
        // under one mask sets it once.
        if (node.clipped != clipping ||
            (clipping && (node.clip.x != clip.x || node.clip.y != clip.y || node.clip.w != clip.w ||
                          node.clip.h != clip.h))) {
            clipping = node.clipped;
            clip = node.clip;
            renderer.SetClipRect(clipping ? std::optional<Rect>(clip) : std::nullopt);
        }
        // Wholly outside its mask: nothing of it shows, though its children may.
        if (clipping && !Meets(nodeScreen, clip)) {
            ++i;
            continue;
        }
        if (node.image) {
            Rect screen = nodeScreen;
            if (screen.w > 0 && screen.h > 0) {
                // The service is required only when an image to be painted names a sprite; without
                // one, Paint may receive a null `looks`.
                if (!looks && !node.image->sprite().empty())
                    looks = &runtime_.Service<SpriteDrawSystem>();
                node.image->Paint(renderer, screen, node.alpha, linePixels, looks);
                ++stats_.drawn;
            }
        }
        if (node.text) {
            node.text->Paint(renderer, nodeScreen, node.alpha, canvas.scale);
            ++stats_.drawn;
        }
        ++i;
    }
    if (clipping) renderer.SetClipRect(std::nullopt);
}

}  // namespace engine::ui
