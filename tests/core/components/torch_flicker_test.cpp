/*
 * Checks a flicker that rescales a LightSprite at a fixed interval, by the frames in which it
 * moves and not by exact random values. The fixture gives the light a base scale, adds the
 * component under a scripted random source and records the frames in which the scale changes. The
 * tests use that record for the rhythm, the bounds, the restore on disabling and the idle cases.
 */
#include "core/components/torch_flicker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/light/light_sprite.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace {

class TorchFlickerTest : public ::testing::Test {
  protected:
    // The flicker takes its base scale when it is created, so this has to happen before
    // AddFlicker.
    TorchFlickerTest() { light.SetScale(kBase); }

    LightSpriteTorchFlicker& AddFlicker() {
        // The scripted source is in force only until this method returns: it serves the offset
        // drawn on creation and is gone by the time frames run.
        engine::ScopedRandomSource scoped(offsetRoll);
        return torch.AddComponent<LightSpriteTorchFlicker>();
    }
    // The frames (counted from 1) in which the light's scale changed.
    std::vector<int> RunAndRecordChanges(int frames, LightSpriteTorchFlicker& flicker) {
        std::vector<int> changed;
        engine::Vec2 last = light.scale();
        for (int frame = 1; frame <= frames; ++frame) {
            runtime.RunFrame();
            engine::Vec2 now = light.scale();
            EXPECT_TRUE(WithinMultipliers(now, flicker)) << "frame " << frame << ": " << now;
            // The comparison is exact, so even the smallest change counts, while a step that gave
            // the same scale again would go unrecorded.
            if (!(now == last)) changed.push_back(frame);
            last = now;
        }
        return changed;
    }
    bool WithinMultipliers(engine::Vec2 scale, const LightSpriteTorchFlicker& flicker) const {
        const float slack = 1e-6f;
        float lowX = kBase.x * flicker.radiusMinMultiplier,
              highX = kBase.x * flicker.radiusMaxMultiplier;
        float lowY = kBase.y * flicker.radiusMinMultiplier,
              highY = kBase.y * flicker.radiusMaxMultiplier;
        return scale.x >= lowX - slack && scale.x <= highX + slack && scale.y >= lowY - slack &&
               scale.y <= highY + slack;
    }

    static constexpr engine::Vec2 kBase{2, 3};
    // Offsets are drawn from 0..100: a scripted 0.3137 gives 31.37.
    engine::ScriptedRandomSource offsetRoll = engine::ScriptedRandomSource::FromValues({0.3137f});
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::GameObject& torch = runtime.CreateGameObject("Torch");
    engine::LightSprite& light = torch.AddComponent<engine::LightSprite>();
};

TEST_F(TorchFlickerTest, TakesItsBaseAndOffsetWhenCreated) {
    LightSpriteTorchFlicker& flicker = AddFlicker();
    EXPECT_EQ(flicker.baseScale(), kBase);
    EXPECT_FLOAT_EQ(flicker.radiusOffset(), 31.37f);
}

TEST_F(TorchFlickerTest, ScaleStaysWithinTheMultipliersAndChangesEachInterval) {
    LightSpriteTorchFlicker& flicker = AddFlicker();
    flicker.radiusMinMultiplier = 0.8f;
    flicker.radiusMaxMultiplier = 1.2f;
    std::vector<int> changed = RunAndRecordChanges(128, flicker);

    // 0.05 s is reached after 4 steps of 1/64 s: the scale moves every fourth frame only.
    ASSERT_GE(changed.size(), 25u);
    for (size_t i = 1; i < changed.size(); ++i)
        EXPECT_EQ(changed[i] - changed[i - 1], 4) << "change " << i;
    // Both axes move by one multiplier, so the light keeps its proportions.
    EXPECT_FLOAT_EQ(light.scale().x / kBase.x, light.scale().y / kBase.y);
}

TEST_F(TorchFlickerTest, DisablingStopsTheFlickerAndRestoresTheBaseScale) {
    LightSpriteTorchFlicker& flicker = AddFlicker();
    RunAndRecordChanges(20, flicker);
    // Without this the restore below could pass on a light that never moved.
    ASSERT_FALSE(light.scale() == kBase);

    flicker.SetEnabled(false);
    EXPECT_EQ(light.scale(), kBase);
    EXPECT_TRUE(RunAndRecordChanges(40, flicker).empty());

    flicker.SetEnabled(true);
    EXPECT_FALSE(RunAndRecordChanges(40, flicker).empty());
}

TEST_F(TorchFlickerTest, WithoutShakeTheLightKeepsItsBaseScale) {
    LightSpriteTorchFlicker& flicker = AddFlicker();
    flicker.shakeRadius = false;
    light.SetScale({5, 5});  // set by something else; the next step puts the base back
    // Four frames make one interval, enough for the step that writes the base back.
    for (int i = 0; i < 4; ++i)
        runtime.RunFrame();
    EXPECT_EQ(light.scale(), kBase);
    EXPECT_TRUE(RunAndRecordChanges(40, flicker).empty());
}

TEST(TorchFlickerAlone, WithoutALightSpriteItWarnsAndStaysIdle) {
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    runtime.CreateGameObject("Brazier").AddComponent<LightSpriteTorchFlicker>();
    runtime.RunFrame();
    // The count covers the whole runtime, so zero means that the component left no routine
    // running.
    EXPECT_EQ(runtime.routines().ActiveCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[LightSpriteTorchFlicker] no LightSprite on 'Brazier'; the torch "
                             "does not flicker"));
}

}  // namespace
