/*
 * Gives the animation tests a fixed time step, paths to fixture files, controllers built from
 * inline JSON and a component that records the events it receives. The recorder accepts only the
 * names it was given, so a test can look at both accepted and refused events.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_event.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine::testing {

// A power of two is exact in a float, so steps add up without rounding: 32 of them make exactly
// 0.5.
inline constexpr float kStep = 1.0f / 64;

// An empty name gives the anim folder itself, for tests that load it whole.
inline std::filesystem::path AnimFixture(std::string_view file) {
    return std::filesystem::path(TESSERA_FIXTURES_DIR) / "anim" / file;
}

// A controller from inline JSON, named `name` and sourced from "<name>.json"; the test
// fails (and null comes back) when the text does not load.
inline std::shared_ptr<const AnimatorController> ControllerFromText(std::string_view json,
                                                                    std::string name = "test") {
    Result<AnimatorController> loaded = AnimatorControllerFromText(json, name, name + ".json");
    // ASSERT macros return nothing and cannot be used in a function with a result, so the failure
    // is recorded here and null is returned below.
    EXPECT_TRUE(loaded) << (loaded ? std::string() : loaded.error().message);
    if (!loaded) return nullptr;
    return std::make_shared<const AnimatorController>(std::move(loaded).value());
}

// Holds its own strings, so a record stays valid after the event it was made from is gone.
struct SeenEvent {
    std::string name;
    std::optional<float> argument;
    std::string state;
    int64_t frame = 0;
};

// Takes the events whose names it was told to know and writes them down.
class EventRecorder : public Component, public AnimationEventReceiver {
  public:
    explicit EventRecorder(std::vector<std::string> knows) : knows_(std::move(knows)) {}

    bool OnAnimationEvent(const AnimationEvent& event) override {
        bool known = false;
        for (const std::string& name : knows_)
            known = known || name == event.name;
        // A recorder that knows only "Hit" answers false to "Step" and leaves its list unchanged.
        if (!known) return false;
        seen.push_back({std::string(event.name), event.argument, std::string(event.state),
                        Time::frameCount()});
        return true;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SeenEvent& event : seen)
            names.push_back(event.name);
        return names;
    }

    std::vector<SeenEvent> seen;

  private:
    std::vector<std::string> knows_;
};

}  // namespace engine::testing
