/*
 * Turns a camera's settings and its object's position into a CameraView for one screen size. The
 * projections and WorldBounds go through ViewFor, so they share one scale and one origin. The
 * overloads without a screen size use the current runtime's renderer size. Enabling and disabling
 * add the camera to and remove it from the SpriteDrawSystem, which main() asks for its answer.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_draw_system.h"

namespace engine {

namespace {

constexpr float kMinOrthographicSize = 0.01f;
// What projections use outside a runtime (a component alone in a test).
constexpr Int2 kFallbackScreen{1280, 720};

Int2 CurrentScreen() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return kFallbackScreen;
    Int2 size = runtime->platform().GetRenderer().Size();
    // Both sides must be positive, so a renderer reporting 0 x 720 gives the fallback instead of a
    // view one pixel wide.
    return (size.x > 0 && size.y > 0) ? size : kFallbackScreen;
}

}  // namespace

void Camera::SetOrthographicSize(float size) {
    // The minimum goes first so that a NaN size, for which the comparison is false, also ends as
    // the minimum.
    orthographicSize_ = std::max(kMinOrthographicSize, size);
}

void Camera::SetPixelsPerUnit(float pixelsPerUnit) {
    pixelsPerUnit_ = std::max(1.0f, pixelsPerUnit);
}

CameraView Camera::ViewFor(Int2 screenSize) const {
    CameraView view;
    // At least one pixel a side keeps unitPixels above 0, which ScreenToWorld and WorldBounds
    // divide by.
    view.screen = {std::max(1, screenSize.x), std::max(1, screenSize.y)};
    view.unitPixels = float(view.screen.y) / (2 * orthographicSize_);
    view.artPixel = view.unitPixels / pixelsPerUnit_;
    view.snap = pixelSnapping_;
    Vec3 eye = transform().position();
    Vec2 centre{view.screen.x * 0.5f, view.screen.y * 0.5f};
    // The y term is added because world y grows upward and screen y downward. With the eye at (2,
    // 1), 72 pixels per unit and a 1280 x 720 screen, the origin is (496, 432), and the eye
    // projects back to the centre (640, 360).
    view.origin = {centre.x - eye.x * view.unitPixels, centre.y + eye.y * view.unitPixels};
    if (pixelSnapping_) view.origin = {SnapToPixel(view.origin.x), SnapToPixel(view.origin.y)};
    return view;
}

Vec2 Camera::WorldToScreen(Vec3 world, Int2 screenSize) const {
    return ViewFor(screenSize).WorldToScreen(world);
}

Vec3 Camera::ScreenToWorld(Vec2 screen, Int2 screenSize) const {
    return ViewFor(screenSize).ScreenToWorld(screen);
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return WorldToScreen(world, CurrentScreen());
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    return ScreenToWorld(screen, CurrentScreen());
}

Rect Camera::WorldBounds(Int2 screenSize) const {
    CameraView view = ViewFor(screenSize);
    Vec3 topLeft = view.ScreenToWorld({0, 0});
    float w = float(view.screen.x) / view.unitPixels;
    float h = float(view.screen.y) / view.unitPixels;
    // The screen's top left has the largest world y in view, so the minimum corner lies one view
    // height below it: with the eye at y 0 and size 5, 5 - 10 = -5.
    return {topLeft.x, topLeft.y - h, w, h};
}

float Camera::PixelPerfectOrthographicSize(int screenHeight, int zoom) const {
    return float(std::max(1, screenHeight)) / (2 * pixelsPerUnit_ * float(std::max(1, zoom)));
}

Camera* Camera::main() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return nullptr;
    SpriteDrawSystem* system = runtime->TryService<SpriteDrawSystem>();
    return system ? system->mainCamera() : nullptr;
}

void Camera::OnEnable() {
    Runtime::Current().Service<SpriteDrawSystem>().AddCamera(*this);
}

void Camera::OnDisable() {
    // Without a draw system there is nothing to unregister from, so the call is skipped.
    if (auto* system = Runtime::Current().TryService<SpriteDrawSystem>())
        system->RemoveCamera(*this);
}

}  // namespace engine
