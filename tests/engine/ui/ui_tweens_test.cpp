/*
 * Steps tweens through frames on the null platform and checks their effect on scale, alpha,
 * colour, size and slider value. The fixture's sliver hangs under a bar, so a test can scale it,
 * use it as a slider's fill or destroy it while a tween still runs on its image.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/frame_stepping.h"

namespace engine::ui {
namespace {

class UiTweensTest : public testing::UiTest {
  protected:
    RectTransform& bar = AddRect("bar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 8});
    // A sliver of the bar, 20 x 4 units, centred 50 units right of the bar's middle.
    RectTransform& sliver =
        AddRect("sliver", &bar.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 4}, {50, 0});
};

TEST_F(UiTweensTest, AScaleSequenceGrowsTallThenNarrowsToNothingAndCompletes) {
    sliver.gameObject().AddComponent<Image>(Tint(1));
    int completed = 0;
    Transform& t = sliver.transform();
    Sequence::Create()
        .Append(tween::ScaleYTo(t, 4, 0.2f))
        .Append(tween::ScaleXTo(t, 0, 0.1f))
        .OnComplete([&completed] { ++completed; });

    // Frame by frame: the height grows to 4 while the width waits, then the width shrinks
    // to 0 and the sequence completes, 0.3 s of game time after it began.
    Vec3 last = t.localScale();
    bool tallSeen = false;
    // The 1 s cap ends the loop if the sequence never completes, so the checks below fail and the
    // test does not hang.
    while (completed == 0 && Time::time() < 1) {
        runtime.RunFrame();
        Vec3 now = t.localScale();
        EXPECT_GE(now.y, last.y);
        EXPECT_LE(now.x, last.x);
        // Both values come from the frame before, so the frame in which the height arrives at 4 is
        // not judged on its width.
        if (last.y < 4) {
            EXPECT_EQ(last.x, 1) << "the width waits for the height";
        }
        if (now.y == 4 && !tallSeen) {
            tallSeen = true;
            Rect tall = sliver.canvasRect();
            // 4 units times a scale of 4, with the centre still on the middle of the 360-unit-high
            // canvas.
            EXPECT_FLOAT_EQ(tall.h, 16);
            EXPECT_FLOAT_EQ(tall.y + tall.h / 2, 180) << "grown about its centre";
        }
        last = now;
    }
    EXPECT_TRUE(tallSeen);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.localScale(), Vec3(0, 4, 1));
    EXPECT_GE(Time::time(), 0.3);
    EXPECT_LT(Time::time(), 0.3 + 2.0 / 64);
    EXPECT_EQ(sliver.rectSize(), Vec2(20, 4)) << "the layout itself is unscaled";
    EXPECT_TRUE(Fills().empty()) << "no width left to draw";
    engine::testing::RunFrames(runtime, 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(UiTweensTest, GroupsImagesRectanglesAndSlidersTween) {
    auto& group = bar.gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    auto& image = sliver.gameObject().AddComponent<Image>(Tint(1));
    auto& slider = bar.gameObject().AddComponent<Slider>();
    slider.SetFillRect(&sliver);

    // Only the fade is given a linear ease here, so its value halfway is known to be 0.5; the
    // other three are checked at their end.
    tween::FadeTo(group, 1, 0.25f).SetEase(Ease::Linear);
    tween::ColorTo(image, Tint(2, 0.5f), 0.25f);
    tween::SizeDeltaTo(bar, {100, 10}, 0.25f);
    tween::ValueTo(slider, 1, 0.25f);
    engine::testing::RunUntilGameTime(runtime, 0.125);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);

    engine::testing::RunUntilGameTime(runtime, 0.25);
    EXPECT_EQ(group.alpha(), 1);
    EXPECT_EQ(image.color(), Tint(2, 0.5f));
    EXPECT_EQ(bar.sizeDelta, Vec2(100, 10));
    EXPECT_EQ(slider.value(), 1);
    // The slider passes its value on to the fill rectangle's right anchor, which began at 0.5.
    EXPECT_EQ(sliver.anchorMax.x, 1);

    // The frames from 0.25 s to 0.5 s span the whole fade, so the time in which it could have
    // written to the destroyed image is run through.
    tween::FadeTo(image, 0, 0.25f);
    runtime.Destroy(image.gameObject());
    engine::testing::RunUntilGameTime(runtime, 0.5);  // killed with its image, silently
}

}  // namespace
}  // namespace engine::ui
