/*
 * Runs the world pass of one runtime: the constructor hooks DrawWorld into the Draw phase, the
 * destructor takes the hook out, and in between cameras and renderers come and go through the Add
 * and Remove calls. DrawWorld picks a camera, culls the registered renderers against its screen,
 * sorts the rest and draws them. ResolveLook answers sprite names from the sheets and looks
 * tables, joining the two in the cache artLooks_, which both setters empty because its entries are
 * built from them.
 */
#include "engine/render/sprite_draw_system.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera.h"
#include "engine/render/sorted_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/util/log.h"

namespace engine {

namespace {

constexpr size_t kUnregistered = static_cast<size_t>(-1);

}  // namespace

SpriteDrawSystem::SpriteDrawSystem(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.AddFrameHook(
        FramePhase::Draw, [this] { DrawWorld(runtime_.platform().GetRenderer()); }, kDrawHookOrder);
}

SpriteDrawSystem::~SpriteDrawSystem() {
    runtime_.RemoveFrameHook(hook_);
    // A renderer that still held an old index would be turned away by AddRenderer as already
    // registered.
    for (SortedRenderer* r : renderers_)
        r->registryIndex_ = kUnregistered;
}

void SpriteDrawSystem::SetLooks(SpriteLooks looks) {
    looks_ = std::move(looks);
    artLooks_.clear();
}

void SpriteDrawSystem::SetSheets(SpriteSheets sheets) {
    sheets_ = std::move(sheets);
    // Cached looks carry pointers to sheets found in the replaced table, so they must not outlive
    // it.
    artLooks_.clear();
    // A copy takes a new generation: every renderer looks its sprite up again.
    looks_ = SpriteLooks(looks_);
}

std::vector<std::string> SpriteDrawSystem::WarnLooksWithoutArt(
    const std::vector<std::string>& spriteNames) {
    std::set<std::string, std::less<>> missing;
    for (const std::string& name : spriteNames)
        if (!name.empty() && !sheets_.Find(name)) missing.insert(name);
    std::vector<std::string> names(missing.begin(), missing.end());
    if (names.empty()) return names;
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    Log::Warning("[SpriteDraw] ", names.size(),
                 " sprites have no pixel art and draw their procedural look: ", list);
    return names;
}

double SpriteDrawSystem::artTime() const {
    return Time::time();
}

Result<void> SpriteDrawSystem::LoadLooks(const std::filesystem::path& file) {
    Result<SpriteLooks> loaded = SpriteLooks::Load(file);
    if (!loaded) return loaded.error();
    SetLooks(std::move(loaded).value());
    return {};
}

Result<void> SpriteDrawSystem::LoadShippedLooks() {
    return LoadLooks(Application::contentRoot() / kLooksFile);
}

// A sheet wins over a procedural look. Its combined look is built on the first request and kept in
// a map, whose nodes do not move, so the returned reference holds until SetLooks or SetSheets
// clears the cache.
const SpriteLook& SpriteDrawSystem::ResolveLook(std::string_view spriteName) {
    if (const SpriteSheet* sheet = sheets_.empty() ? nullptr : sheets_.Find(spriteName)) {
        auto it = artLooks_.find(spriteName);
        if (it == artLooks_.end()) {
            const SpriteLook* procedural = looks_.Find(spriteName);
            SpriteLook look = procedural ? *procedural : SpriteLooks::Placeholder();
            look.sheet = sheet;
            it = artLooks_.emplace(std::string(spriteName), std::move(look)).first;
        }
        return it->second;
    }
    if (const SpriteLook* look = looks_.Find(spriteName)) return *look;
    // Names stay in this set when the tables change, so a name warned about once is not reported
    // again.
    if (!warnedNames_.contains(spriteName)) {
        warnedNames_.emplace(spriteName);
        std::string_view source = looks_.source();
        if (source.empty()) source = "the looks table";
        Log::Warning("[SpriteDraw] no look for sprite '", spriteName, "' in ", source,
                     "; drawing a placeholder");
    }
    return SpriteLooks::Placeholder();
}

// The oldest enabled camera flagged as main wins, else the oldest enabled one. With creation
// indices 1 (not flagged), 3 and 5 (both flagged), the result is 3; if both flagged ones are
// disabled, it is 1.
Camera* SpriteDrawSystem::mainCamera() const {
    Camera* first = nullptr;
    Camera* flagged = nullptr;
    for (Camera* camera : cameras_) {
        if (!camera->isActiveAndEnabled()) continue;
        if (!first || camera->creationIndex() < first->creationIndex()) first = camera;
        if (camera->isMain() && (!flagged || camera->creationIndex() < flagged->creationIndex()))
            flagged = camera;
    }
    return flagged ? flagged : first;
}

void SpriteDrawSystem::DrawWorld(Renderer& renderer) {
    // Reset before the camera check, so a frame without a camera reports zeros and not the last
    // frame's counts.
    stats_ = {};
    Camera* camera = mainCamera();
    if (!camera) {
        if (!renderers_.empty() && !warnedNoCamera_) {
            warnedNoCamera_ = true;
            Log::Warning("[SpriteDraw] no camera: world sprites and texts are not drawn");
        }
        return;
    }
    warnedNoCamera_ = false;
    // A background with zero alpha skips the clear and leaves what the target already holds.
    if (camera->backgroundColor().a > 0) renderer.Clear(camera->backgroundColor());

    // Cull first, then sort only what is on screen: most of a stage lies outside the view.
    CameraView view = camera->ViewFor(renderer.Size());
    DrawContext context{view, renderer, *this};
    Rect screen = view.ScreenRect();
    entries_.clear();
    for (SortedRenderer* r : renderers_) {
        if (!r->alive() || !r->isVisible()) continue;
        ++stats_.visible;
        Rect bounds = r->ScreenBounds(context);
        // A renderer rejected here still counts as visible, so visible equals drawn plus culled
        // after a full pass.
        if (bounds.w <= 0 || bounds.h <= 0 || !Overlaps(bounds, screen)) {
            ++stats_.culled;
            continue;
        }
        int layer = r->sortingLayerId();
        entries_.push_back(
            {SortingLayers::OrderOf(layer), layer, r->sortingOrder(), r->creationIndex(), r});
    }
    // Comparing the layer id after the layer order keeps two layers of equal order in separate
    // blocks, the one defined first behind. Without it their renderers would mix by sortingOrder.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.layerOrder != b.layerOrder) return a.layerOrder < b.layerOrder;
        if (a.layerId != b.layerId) return a.layerId < b.layerId;
        if (a.order != b.order) return a.order < b.order;
        return a.creation < b.creation;
    });

    // entries_ already holds raw pointers at this point, so neither a handler nor a Draw may
    // destroy a listed renderer or call DrawWorld again on this system.
    onDrawUnderlay.Invoke(context);
    for (const Entry& entry : entries_)
        entry.renderer->Draw(context);
    stats_.drawn = entries_.size();
}

void SpriteDrawSystem::AddRenderer(SortedRenderer& renderer) {
    if (renderer.registryIndex_ != kUnregistered) return;
    renderer.registryIndex_ = renderers_.size();
    renderers_.push_back(&renderer);
}

// Constant-time removal by moving the last entry into the gap: taking B out of [A, B, C] leaves
// [A, C], with C's index set to 1. When the last entry itself is removed, the index update writes
// to that same renderer, so marking it unregistered has to come last. An unregistered renderer
// fails the bounds check and nothing happens.
void SpriteDrawSystem::RemoveRenderer(SortedRenderer& renderer) {
    size_t index = renderer.registryIndex_;
    if (index >= renderers_.size() || renderers_[index] != &renderer) return;
    // Order does not matter here: the pass sorts by creation order anyway.
    renderers_[index] = renderers_.back();
    renderers_[index]->registryIndex_ = index;
    renderers_.pop_back();
    renderer.registryIndex_ = kUnregistered;
}

void SpriteDrawSystem::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void SpriteDrawSystem::RemoveCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

}  // namespace engine
