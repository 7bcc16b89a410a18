#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class CanvasGroup;
class Image;
class RectMask;
class RectTransform;
class Text;

// The screen-space pass: every frame, in the Draw phase at kDrawHookOrder (over the world
// pass at -1000, under the on-screen pad at 100), it lays out and draws every UI tree.
//
// A UI tree starts at an enabled RectTransform on an active object whose parent object has
// no RectTransform; trees draw in the order of their objects in the scenes (active scene
// first, depth first in sibling order), each depth first: a parent before its children,
// siblings in sibling order, so later siblings draw on top. Canvas groups on the trees'
// objects multiply their alpha into everything below them, and a subtree whose alpha is 0 is
// skipped.
//
// Trees whose top object carries an OverlayCanvas draw in a second, top pass at
// kTopDrawHookOrder, over the on-screen pad; the others in the first. Within a pass, a Canvas
// on a tree's top object orders it by its sortingOrder (canvas.h) before scene order.
//
// A RectMask clips its subtree's drawing to its rectangle (the renderer's clip is set as the
// walk enters and leaves masked parts, and reset at the end of each pass).
//
// The order of the nodes is kept between frames and rebuilt only when a UI component comes
// or goes (enabled, disabled, activated, destroyed) or any object changes parent or place
// among its siblings; layout and alpha are read fresh every frame, so moving, resizing,
// scaling, fading and slider values need nothing else. The per-frame pass reuses its buffers
// and allocates nothing.
class UiDrawSystem : public RuntimeService {
  public:
    static constexpr int kDrawHookOrder = 0;
    static constexpr int kTopDrawHookOrder = 1000;

    struct FrameStats {
        size_t nodes = 0;  // RectTransforms laid out (those under a group at alpha 0 are not)
        size_t drawn = 0;  // images and texts painted
    };

    explicit UiDrawSystem(Runtime& runtime);
    ~UiDrawSystem() override;
    UiDrawSystem(const UiDrawSystem&) = delete;
    UiDrawSystem& operator=(const UiDrawSystem&) = delete;

    // Both passes, one after the other; public so tools can draw the UI into another
    // renderer. The Draw hooks run them apart.
    void DrawUi(Renderer& renderer);
    const FrameStats& lastFrame() const { return stats_; }

    // Every raycast-target image under `screenPoint` (pixels, y down) of the screen `size`,
    // front to back (the one drawn last first), into `hits` (cleared first). Images under a
    // canvas group at alpha 0 or not blocking raycasts are passed through, as are objects
    // that are not drawn. Laid out afresh, so it answers between frames too.
    void RaycastAll(Vec2 screenPoint, Int2 screenSize, std::vector<GameObject*>& hits);
    // The same on the current screen.
    void RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& hits);

    // Called by RectTransform as it becomes enabled-and-active and stops.
    void AddRect(RectTransform& rect);
    void RemoveRect(RectTransform& rect);
    // Called by the other UI components when they come or go.
    void MarkDirty() {
        dirty_ = true;
        ++structureVersion_;
    }
    // Grows whenever a UI component comes or goes (layout groups watch it).
    uint64_t structureVersion() const { return structureVersion_; }

  private:
    struct Node {
        RectTransform* rect;
        const Image* image;
        const CanvasGroup* group;
        const Text* text;
        const RectMask* mask;
        int parent;       // index of the parent node, -1 at the top of a tree
        size_t end;       // one past the last node of this subtree
        float alpha;      // this frame: the product of the groups down to here
        RectFrame frame;  // this frame
        bool clipped;     // this frame: under a mask, drawn only inside `clip` (pixels)
        Rect clip;
    };
    // Sets the node's clip from its parent's and its own mask; `screen` is its rectangle.
    void ClipNode(Node& node, const Node* parent, const Rect& screen) const;

    void Rebuild();
    void AddTree(RectTransform& rect, int parent);
    // Draws the trees of one pass; the first pass starts the frame's stats afresh.
    void DrawPass(Renderer& renderer, bool topPass);

    Runtime& runtime_;
    Runtime::HookId hook_ = 0;
    Runtime::HookId topHook_ = 0;
    size_t topBegin_ = 0;  // the first node of the top pass
    std::vector<RectTransform*> rects_;
    std::vector<RectTransform*> tops_;  // reused by Rebuild
    std::vector<Node> nodes_;           // in drawing order
    std::vector<uint8_t> castable_;     // reused by RaycastAll: per node, may be hit
    std::vector<RectFrame> frames_;     // reused by RaycastAll
    std::vector<Rect> clips_;           // reused by RaycastAll: per node, where it may be hit
    bool dirty_ = true;
    uint64_t structureVersion_ = 1;
    uint64_t hierarchyVersion_ = 0;
    FrameStats stats_;
};

}  // namespace engine::ui
