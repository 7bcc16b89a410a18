// Drawing a frame allocates nothing once the first frames have sized the buffers: every
// shape, outlined, glowing, turned, culled and not, each with a letter.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <memory>
#include <span>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_looks.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Counts this thread's allocations while `counting` is set; the rest of the program
// allocates as usual.
thread_local bool counting = false;
// Atomic because the replaced operators serve the whole program. Relaxed order is enough: only the
// total matters, and no other data is published through it.
std::atomic<int> allocations{0};

// Shared by the throwing forms below. A size of 0 asks malloc for 1 byte, since malloc(0) may
// return null and that would be mistaken for running out of memory. The throwing operators must
// never return null, hence bad_alloc.
void* Allocate(std::size_t size) {
    if (counting) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Defining this at global scope replaces the operator for the whole test binary, so allocations
// made inside the standard containers are counted too.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The no-throw forms too (the standard library's temporary buffers use them): every form
// this file frees must come from the same allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counts here rather than through Allocate, because this form reports failure by returning
    // null and must not throw.
    if (counting) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
// Forwards to the single-object form, which does the counting, so one array allocation is counted
// once.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The compiler may pick the sized forms by itself; without them here a malloc block could reach a
// different deallocator.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine {
namespace {

// Draws nothing and keeps nothing, so every allocation counted is the drawing code's.
class CountingRenderer : public Renderer {
  public:
    Int2 Size() const override { return {1280, 720}; }
    void Clear(Color) override { ++calls; }
    void FillRect(Rect, Color) override { ++calls; }
    void DrawRect(Rect, Color) override { ++calls; }
    void FillCircle(Vec2, float, Color) override { ++calls; }
    void DrawCircle(Vec2, float, Color) override { ++calls; }
    void DrawLine(Vec2, Vec2, Color) override { ++calls; }
    void FillPolygon(std::span<const Vec2>, Color) override { ++calls; }
    void DrawText(std::string_view, Vec2, float, Color, TextAlign) override { ++calls; }
    // Borrows the recording renderer's estimate so that text gets a plausible size. Measuring is
    // not drawing, so it leaves `calls` alone.
    Vec2 MeasureText(std::string_view utf8, float pixelHeight) override {
        return RecordingRenderer::EstimateTextSize(utf8, pixelHeight);
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

    // Drawing calls since construction, clears included. It is never reset, so the test compares
    // differences.
    int calls = 0;
};

TEST(DrawAllocationTest, AFrameOfEveryShapeAllocatesNothingOnceWarm) {
    // The reference is taken before the move, because `owned` is null once the platform has the
    // renderer.
    auto owned = std::make_unique<CountingRenderer>();
    CountingRenderer& renderer = *owned;
    NullPlatform platform(NullPlatform::Options{}, std::move(owned));
    Runtime runtime(platform);
    runtime.CreateGameObject("Camera").AddComponent<Camera>();
    SpriteLooks looks;
    const SpriteShape shapes[] = {SpriteShape::Rect,     SpriteShape::Circle, SpriteShape::Diamond,
                                  SpriteShape::Triangle, SpriteShape::Wedge,  SpriteShape::Hexagon,
                                  SpriteShape::Ring,     SpriteShape::Cross,  SpriteShape::None};
    int n = 0;
    for (SpriteShape shape : shapes) {
        SpriteLook look;
        look.shape = shape;
        look.outline = Color::Black();
        look.letter = "가";
        // Names run from Look0 to Look8, and n ends at 9, the number of looks.
        looks.Set("Look" + std::to_string(n++), look);
    }
    SpriteDrawSystem& draw = runtime.Service<SpriteDrawSystem>();
    draw.SetLooks(std::move(looks));
    auto add = [&](int look, Vec3 position, float degrees) -> SpriteRenderer& {
        GameObject& object = runtime.CreateGameObject("sprite");
        object.transform().SetPosition(position);
        object.transform().SetLocalRotation(degrees);
        return object.AddComponent<SpriteRenderer>("Look" + std::to_string(look));
    };
    // Three sprites per look: one upright, one turned by 30 degrees and one 100 units to the
    // right. The first two stay inside the view, with x from -3 to 3 and y from -1 to 1.
    for (int i = 0; i < n; ++i) {
        float x = float(i % 5) * 1.5f - 3, y = float(i / 5) * 1.5f - 1;
        add(i, {x, y, 0}, 0).SetColor("_LightingColor", {1, 1, 0, 1});
        add(i, {x, y + 0.5f, 0}, 30).SetFloat("_Hit", 0.5f);
        add(i, {x + 100, y, 0}, 0);  // off screen
    }

    for (int frame = 0; frame < 3; ++frame)
        runtime.RunFrame();
    // The total of the three warm-up frames, to be matched by the three counted ones.
    const int warmCalls = renderer.calls;
    allocations = 0;
    counting = true;
    for (int frame = 0; frame < 3; ++frame)
        runtime.RunFrame();
    // Counting stops before the checks, since the test macros may allocate for themselves.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(renderer.calls - warmCalls, warmCalls) << "the frames drew as much as the first";
    // These are figures for the last frame alone: 9 sprites culled and 18 drawn. They show that a
    // zero count did not come from drawing nothing.
    EXPECT_EQ(draw.lastFrame().culled, size_t(n));
    EXPECT_EQ(draw.lastFrame().drawn, size_t(2 * n));
}

}  // namespace
}  // namespace engine
