#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_looks.h"
#include "engine/render/sprite_renderer.h"

namespace engine::testing {

// A runtime on the null platform (1280 x 720) with a camera at the origin (orthographic
// size 5: 72 screen pixels per world unit, world (0, 0) at screen (640, 360)) and a looks
// table where "Box" is a plain white square, so a renderer's tint is exactly the colour its
// rectangle is filled with and tells the renderers apart in the recorded commands.
class RenderTest : public ::testing::Test {
  protected:
    RenderTest() : runtime_(platform_) {
        camera_ = &runtime_.CreateGameObject("Camera").AddComponent<Camera>();
        SpriteLooks looks;
        looks.Set("Box", SpriteLook{});
        draw().SetLooks(std::move(looks));
    }

    SpriteDrawSystem& draw() { return runtime_.Service<SpriteDrawSystem>(); }
    Camera& camera() { return *camera_; }

    SpriteRenderer& AddSprite(Color tint, Vec3 position = {}, int order = 0,
                              std::string sprite = "Box") {
        GameObject& object = runtime_.CreateGameObject("sprite");
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>(std::move(sprite));
        renderer.SetColor(tint);
        renderer.SetSortingOrder(order);
        return renderer;
    }

    const std::vector<DrawCommand>& Frame() {
        runtime_.RunFrame();
        return platform_.Recording()->Commands();
    }

    // The filled shapes of the last frame (everything but clears, lines and text).
    std::vector<DrawCommand> Fills() {
        std::vector<DrawCommand> fills;
        for (const DrawCommand& c : Frame())
            if (c.kind == DrawCommand::Kind::FillRect || c.kind == DrawCommand::Kind::FillCircle ||
                c.kind == DrawCommand::Kind::FillPolygon)
                fills.push_back(c);
        return fills;
    }

    NullPlatform platform_;
    Runtime runtime_;
    Camera* camera_ = nullptr;
};

}  // namespace engine::testing
