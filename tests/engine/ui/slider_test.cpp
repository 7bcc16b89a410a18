/*
 * Checks that a slider keeps its value within its range and stretches its fill to match, including
 * for infinite, NaN and empty ranges. Setting a value moves the fill's right anchor to the
 * normalized value, and the tests read the resulting width straight away or look at the drawn
 * rectangles. The last test covers a fill named by path, which is looked up when the slider wakes.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A 200 x 8 bar whose fill is stretched over a fill area as wide as the bar.
class SliderTest : public testing::UiTest {
  protected:
    SliderTest() {
        slider.SetFillRect(&fill);
        fill.gameObject().AddComponent<Image>(Tint(1));
    }
    float FillWidth() const { return fill.rectSize().x; }

    // Members are initialised in the order they are declared: each line uses an object made above
    // it, and the constructor body then links the finished fill to the slider.
    RectTransform& bar = AddRect("bar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 8});
    Slider& slider = bar.gameObject().AddComponent<Slider>();
    RectTransform& area = AddRect("Fill Area", &bar.gameObject(), {0, 0}, {1, 1}, {});
    RectTransform& fill = AddRect("Fill", &area.gameObject(), {0, 0}, {1, 1}, {});
};

TEST_F(SliderTest, TheValueIsClampedAndTheFillFollowsItAtOnce) {
    struct Case {
        float min, max, set;
        float value, normalized;
    };
    const std::vector<Case> cases = {
        {0, 1, 0.75f, 0.75f, 0.75f}, {0, 1, 1.5f, 1, 1},  {0, 1, -2, 0, 0},
        {0, 1, kInf, 1, 1},          {0, 1, -kInf, 0, 0}, {10, 20, 15, 15, 0.5f},
        {10, 20, 0, 10, 0},          {10, 20, 25, 20, 1}, {0, 100, 25, 25, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " set " << c.set);
        // The range goes first because a value is clamped to the range in force: 15 set while the
        // range is still 0..1 would be cut to 1.
        slider.SetRange(c.min, c.max);
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.value);
        EXPECT_FLOAT_EQ(slider.normalizedValue(), c.normalized);
        // No frame has run: the fill moved with the value.
        EXPECT_EQ(fill.anchorMax.x, c.normalized);
        EXPECT_FLOAT_EQ(FillWidth(), 200 * c.normalized);
    }
    // Narrowing the range clamps the value it holds.
    slider.SetRange(0, 1);
    slider.SetValue(0.9f);
    slider.SetMaxValue(0.5f);
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(fill.anchorMax.x, 1);

    // 0.25 of 0..0.5 is half, so the fill is 100 of the 200 units: 200 pixels wide, starting at
    // the bar's left edge at 440.
    slider.SetValue(0.25f);
    auto fills = Fills();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{440, 352, 200, 16})) << "half of the 0..0.5 range";
}

TEST_F(SliderTest, NaNAndAnEmptyRangeGiveAnEmptyFillNeverNaN) {
    // A value above the minimum comes first, so that falling to 0 on NaN shows as a change.
    slider.SetValue(0.5f);
    slider.SetValue(kNaN);
    EXPECT_EQ(slider.value(), 0) << "NaN reads as the minimum";
    EXPECT_EQ(FillWidth(), 0);

    slider.SetRange(3, 3);
    slider.SetValue(7);
    EXPECT_EQ(slider.value(), 3);
    // With equal bounds the fraction would be 0 / 0; the slider answers 0.
    EXPECT_EQ(slider.normalizedValue(), 0);
    EXPECT_EQ(FillWidth(), 0);

    slider.SetRange(kNaN, kNaN);
    EXPECT_EQ(slider.minValue(), 3) << "a NaN bound is ignored";
    slider.SetRange(-kInf, kInf);
    slider.SetNormalizedValue(kNaN);
    EXPECT_FALSE(std::isnan(slider.value()));
    EXPECT_FALSE(std::isnan(FillWidth()));
    EXPECT_FALSE(std::isnan(fill.canvasRect().w));
    EXPECT_TRUE(Fills().empty()) << "an empty fill draws nothing";
}

TEST_F(SliderTest, AFillFoundByPathWhenTheSliderWakes) {
    GameObject& other = runtime.CreateGameObject("other");
    // The object stays inactive until its children exist, because activation wakes the slider and
    // resolves the path. The value set before that must still reach the fill, whose right anchor
    // goes from 1 to 0.5.
    other.SetActive(false);
    auto& otherRect = other.AddComponent<RectTransform>();
    otherRect.sizeDelta = {100, 4};
    auto& otherSlider = other.AddComponent<Slider>();
    otherSlider.SetFillRectPath("Fill Area/Fill");
    GameObject& area2 = runtime.CreateGameObject("Fill Area", &other);
    area2.AddComponent<RectTransform>().anchorMax = {1, 1};
    GameObject& fill2 = runtime.CreateGameObject("Fill", &area2);
    auto& fillRect2 = fill2.AddComponent<RectTransform>();
    fillRect2.anchorMin = {0, 0};
    fillRect2.anchorMax = {1, 1};
    otherSlider.SetValue(0.5f);

    other.SetActive(true);
    EXPECT_EQ(otherSlider.fillRect(), &fillRect2);
    EXPECT_EQ(fillRect2.anchorMax.x, 0.5f);
}

}  // namespace
}  // namespace engine::ui
