#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/input_event.h"
#include "engine/platform/null/null_platform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_system.h"

namespace engine::ui::testing {

// A runtime on the null platform (1280 x 720: a 640 x 360 canvas at 2 pixels per unit) with
// helpers to build UI trees. Image colours carry an id in their red channel, so the recorded
// fills tell the images apart.
class UiTest : public ::testing::Test {
  protected:
    static Color Tint(int id, float alpha = 1) { return {float(id) / 16, 0.5f, 0.5f, alpha}; }
    static int IdOf(const DrawCommand& c) { return int(c.color.r * 16 + 0.5f); }

    RectTransform& AddRect(const std::string& name, GameObject* parent, Vec2 anchorMin,
                           Vec2 anchorMax, Vec2 sizeDelta, Vec2 position = {},
                           Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& object = runtime.CreateGameObject(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.sizeDelta = sizeDelta;
        rect.pivot = pivot;
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // A box pinned to the middle of its parent, `size` big, filled with Tint(id).
    Image& AddBox(int id, GameObject* parent, Vec2 size = {20, 10}) {
        RectTransform& rect =
            AddRect("box" + std::to_string(id), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
        return rect.gameObject().AddComponent<Image>(Tint(id));
    }
    // A box stretched over its parent.
    Image& AddFill(int id, GameObject* parent) {
        RectTransform& rect = AddRect("fill" + std::to_string(id), parent, {0, 0}, {1, 1}, {});
        return rect.gameObject().AddComponent<Image>(Tint(id));
    }

    // The FillRect calls of one more frame.
    std::vector<DrawCommand> Fills() {
        runtime.RunFrame();
        std::vector<DrawCommand> fills;
        for (const DrawCommand& c : platform.Recording()->Commands())
            if (c.kind == DrawCommand::Kind::FillRect) fills.push_back(c);
        return fills;
    }
    std::vector<int> DrawnIds() {
        std::vector<int> ids;
        for (const DrawCommand& c : Fills())
            ids.push_back(IdOf(c));
        return ids;
    }

    // One pointer event (pointer 0 unless told), then a frame.
    void SendPointer(PlatformEvent::Type type, Vec2 at, float value = 0, int pointer = 0) {
        PlatformEvent e;
        e.type = type;
        e.position = at;
        e.value = value;
        e.pointerId = pointer;
        platform.PushEvent(e);
        runtime.RunFrame();
    }
    // The Text calls of one more frame.
    std::vector<DrawCommand> Texts() {
        runtime.RunFrame();
        std::vector<DrawCommand> texts;
        for (const DrawCommand& c : platform.Recording()->Commands())
            if (c.kind == DrawCommand::Kind::Text) texts.push_back(c);
        return texts;
    }

    NullPlatform platform;
    Runtime runtime{platform};
};

}  // namespace engine::ui::testing
