#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/camera_view.h"

namespace engine {

// An orthographic 2D camera looking down the z axis from its object's position.
//
// Scale rule: the view is 2 x orthographicSize world units tall, whatever the screen, so
// the scale is screenHeight / (2 x orthographicSize) screen pixels per world unit and the
// width follows the screen's aspect. Zoom is the orthographic size alone, which is what
// a tween or a focus zoom changes smoothly. With the defaults (size 5, a 720-pixel screen)
// a world unit (one cell) is 72 pixels.
//
// pixelsPerUnit (default 32) is the art's resolution: one art pixel is 1/pixelsPerUnit of a
// world unit. It does not change the scale; the sprite pass draws outlines one art pixel
// wide (at least one screen pixel), and PixelPerfectOrthographicSize gives the size at
// which one art pixel is a whole number of screen pixels (for 32 px cells on a 720 px
// screen at zoom 2: 720 / (2 x 32 x 2) = 5.625).
//
// Pixel snapping (on by default) rounds the camera's position and every projected point to
// whole screen pixels, so edges stay crisp and still sprites do not shimmer while the
// camera moves. WorldToScreen rounds accordingly; ScreenToWorld is exact, so a whole
// screen pixel maps to the world and back to itself.
//
// Screen coordinates are pixels from the top left, y down; the camera's position is at
// the screen's centre. The first enabled camera of an active object that has isMain set
// is the main camera; without one, the first such camera in creation order.
class Camera : public Component {
  public:
    static constexpr float kDefaultOrthographicSize = 5;
    static constexpr float kDefaultPixelsPerUnit = 32;

    float orthographicSize() const { return orthographicSize_; }
    // Kept above a hundredth of a unit so the scale stays finite.
    void SetOrthographicSize(float size);
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float pixelsPerUnit);
    bool pixelSnapping() const { return pixelSnapping_; }
    void SetPixelSnapping(bool snap) { pixelSnapping_ = snap; }
    // The sprite pass clears the screen with it; a fully transparent colour leaves the
    // runtime's clear colour.
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    bool isMain() const { return isMain_; }
    void SetMain(bool isMain) { isMain_ = isMain; }

    // On the current runtime's screen. z plays no part (the view is orthographic);
    // ScreenToWorld answers on the map plane, z = 0.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world, Int2 screenSize) const;
    Vec3 ScreenToWorld(Vec2 screen, Int2 screenSize) const;
    // The world area in view (minimum corner and size in world units).
    Rect WorldBounds(Int2 screenSize) const;
    CameraView ViewFor(Int2 screenSize) const;

    // The orthographic size that makes one art pixel exactly `zoom` screen pixels.
    float PixelPerfectOrthographicSize(int screenHeight, int zoom) const;

    // The main camera of the current runtime, or null.
    static Camera* main();

  protected:
    // Register with the sprite pass; final so that no subclass can forget to.
    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class SpriteDrawSystem;

    float orthographicSize_ = kDefaultOrthographicSize;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    bool pixelSnapping_ = true;
    bool isMain_ = false;
    Color background_{0.06f, 0.06f, 0.08f, 1};
};

}  // namespace engine
