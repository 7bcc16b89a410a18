#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/sprite_looks.h"
#include "engine/render/sprite_sheet.h"
#include "engine/util/delegate.h"
#include "engine/util/result.h"

namespace engine {

class Camera;
class Renderer;
class SortedRenderer;
struct DrawContext;

// The world pass: every frame, in the Draw phase at kDrawHookOrder, it clears the screen
// to the main camera's background, then draws the visible sprites and world texts back to
// front (sorting layer order, sortingOrder, creation order), skipping those whose screen
// bounds miss the screen. Draw hooks with a higher order (screen-space UI, debug overlays)
// draw over it; lower orders would be cleared away, so nothing should use them.
//
// Without a camera nothing world-space is drawn and one warning says so (again after a
// camera has come and gone). Cameras and renderers register themselves while enabled and
// active, which creates the service on first use; its looks table starts empty (every
// sprite a placeholder) until the game hands it one with SetLooks or LoadLooks.
class SpriteDrawSystem : public RuntimeService {
  public:
    static constexpr int kDrawHookOrder = -1000;
    // The shipped table, under Application::contentRoot().
    static constexpr const char* kLooksFile = "engine/sprite_looks.json";

    struct FrameStats {
        size_t visible = 0;  // enabled renderers on active objects
        size_t drawn = 0;
        size_t culled = 0;  // off screen or empty
    };

    explicit SpriteDrawSystem(Runtime& runtime);
    ~SpriteDrawSystem() override;
    SpriteDrawSystem(const SpriteDrawSystem&) = delete;
    SpriteDrawSystem& operator=(const SpriteDrawSystem&) = delete;

    const SpriteLooks& looks() const { return looks_; }
    void SetLooks(SpriteLooks looks);
    // Keeps the current table when the file fails; the error names the file and fields.
    Result<void> LoadLooks(const std::filesystem::path& file);
    // LoadLooks of kLooksFile in the content folder.
    Result<void> LoadShippedLooks();
    // The sprite's look, or the placeholder (with one warning per name). A name with a
    // sheet resolves to its procedural look (or the placeholder's) carrying the sheet.
    const SpriteLook& ResolveLook(std::string_view spriteName);

    // The pixel art; none until the game hands it some, so a run without it draws exactly
    // the procedural looks. Renderers pick the change up as they do a new looks table.
    const SpriteSheets& sheets() const { return sheets_; }
    void SetSheets(SpriteSheets sheets);
    // One warning listing, once each and sorted, the names of `spriteNames` that have no
    // sheet and so draw their procedural look; nothing when all have art. The names.
    std::vector<std::string> WarnLooksWithoutArt(const std::vector<std::string>& spriteNames);
    // Seconds of game time, the clock of strips whose object has no animator.
    double artTime() const;

    Camera* mainCamera() const;

    // What the Draw hook runs; public so tools can draw the world into another renderer.
    void DrawWorld(Renderer& renderer);
    const FrameStats& lastFrame() const { return stats_; }

    // Raised by DrawWorld after the clear and before the first sorted renderer, so what it
    // draws lies under every sprite: for world layers of many still looks that keep no
    // renderer each (the ground of a room). Not raised without a camera.
    Delegate<void(const DrawContext&)> onDrawUnderlay;

    // Called by Camera and SortedRenderer as they become enabled-and-active and stop.
    void AddRenderer(SortedRenderer& renderer);
    void RemoveRenderer(SortedRenderer& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

  private:
    struct Entry {
        int layerOrder;
        int layerId;
        int order;
        uint64_t creation;
        SortedRenderer* renderer;
    };

    Runtime& runtime_;
    Runtime::HookId hook_ = 0;
    SpriteLooks looks_;
    SpriteSheets sheets_;
    // The looks of names with a sheet, built as they are first asked for.
    std::map<std::string, SpriteLook, std::less<>> artLooks_;
    std::set<std::string, std::less<>> warnedNames_;
    bool warnedNoCamera_ = false;
    std::vector<SortedRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Entry> entries_;  // reused every frame
    FrameStats stats_;
};

}  // namespace engine
