#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/null/null_platform.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine::tween_test {

// A component whose Update and LateUpdate run whatever the test gives it.
class Probe : public Component {
  public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

  protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// A runtime on the null platform (1/64 s per frame) with one object to move.
class TweenTest : public ::testing::Test {
  protected:
    NullPlatform platform;
    Runtime runtime{platform};
    GameObject& object = runtime.CreateGameObject("mover");
    Transform& transform = object.transform();
    Probe& probe = object.AddComponent<Probe>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
    TweenManager& manager() { return runtime.Service<TweenManager>(); }
};

}  // namespace engine::tween_test
