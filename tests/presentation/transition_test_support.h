/*
 * Gives presentation tests a runtime with no real window, builders for simple UI objects, and
 * input helpers that queue platform events and then run frames. Time moves only when a test calls
 * Frames, Key or ClickCentre or runs a frame itself, so each test decides exactly how many steps
 * pass. The log is captured silently for tests to search.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"
#include "engine/platform/input_event.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/wipe_painter.h"
#include "engine/util/log.h"

namespace presentation_testing {

// A runtime on the null platform with the shipped input maps, and helpers to build screens.
class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest() {
        auto actions = engine::InputActionSet::Load(std::filesystem::path(TESSERA_DATA_DIR) /
                                                    "engine" / "input_actions.json");
        EXPECT_TRUE(actions.ok());
        // If the file fails to load, the check above has already failed the test and the input
        // system keeps no shipped maps.
        if (actions) actions.value().MoveInto(runtime.Service<engine::InputSystem>());
    }

    engine::GameObject& Rect(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 anchorMin = {0, 0}, engine::Vec2 anchorMax = {1, 1},
                             engine::Vec2 size = {}) {
        engine::GameObject& object = runtime.CreateGameObject(name, parent);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.sizeDelta = size;
        return object;
    }
    engine::ui::Image& Wipe(const std::string& name, engine::GameObject* parent,
                            std::string_view shader) {
        auto& image = Rect(name, parent).AddComponent<engine::ui::Image>(engine::Color::Black());
        // Every wipe gets a material of its own, so moving one wipe's _Offset leaves the others
        // alone.
        image.SetMaterial(
            std::make_shared<engine::Material>(engine::Material{std::string(shader), {}}));
        return image;
    }
    // A 100 x 20 button in the middle of its parent.
    engine::ui::Button& MakeButton(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20});
        object.AddComponent<engine::ui::Image>();
        return object.AddComponent<engine::ui::Button>();
    }

    // Press and release fall in separate frames, so each call advances time by two frames. Tests
    // that count frames have to include them.
    void Key(engine::Key key) {
        engine::PlatformEvent down;
        down.type = engine::PlatformEvent::Type::KeyDown;
        down.key = key;
        platform.PushEvent(down);
        runtime.RunFrame();
        engine::PlatformEvent up = down;
        up.type = engine::PlatformEvent::Type::KeyUp;
        platform.PushEvent(up);
        runtime.RunFrame();
    }
    // A click in the middle of the screen (1280 x 720).
    void ClickCentre() {
        // Both events are queued before the one frame that runs, so a click costs a single frame,
        // unlike Key.
        engine::PlatformEvent down;
        down.type = engine::PlatformEvent::Type::PointerDown;
        down.position = {640, 360};
        platform.PushEvent(down);
        engine::PlatformEvent up = down;
        up.type = engine::PlatformEvent::Type::PointerUp;
        platform.PushEvent(up);
        runtime.RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }

    // Declaration order matters here: the runtime keeps using the platform, so it must be built
    // after it and destroyed before it. The log comes first and so outlives both, catching
    // messages from their start and shutdown.
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
};

}  // namespace presentation_testing
