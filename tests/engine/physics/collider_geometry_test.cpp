/*
 * Checks closest-point, point-overlap, bounds and distance results of box and circle colliders
 * against hand-worked numbers. A fixture builds a null platform and a runtime for each test and
 * places single-collider objects in it. No frame is ever run, so the expected values depend on the
 * colliders reading position, scale and offset when they are asked.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/platform/null/null_platform.h"

namespace engine {
namespace {

class ColliderGeometryTest : public ::testing::Test {
  protected:
    // T has to be named by the caller, while the remaining arguments are forwarded to the
    // component's constructor.
    template <class T, class... Args>
    T& Make(Vec2 position, Args&&... args) {
        GameObject& go = runtime.CreateGameObject("shape");
        go.transform().SetPosition(position.ToVec3());
        return go.AddComponent<T>(std::forward<Args>(args)...);
    }

    // Runtime is constructed from the platform, so the platform must be declared first; it is then
    // also destroyed last.
    NullPlatform platform;
    Runtime runtime{platform};
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << actual << " vs " << expected;
}

TEST_F(ColliderGeometryTest, BoxClosestPointClampsOutsideAndKeepsInside) {
    auto& box = Make<BoxCollider2D>({2, 3}, Vec2{2, 1});  // spans x 1..3, y 2.5..3.5
    struct Case {
        Vec2 query, expected;
    } cases[] = {
        {{5, 3}, {3, 3}},              // right of the box: onto the right edge
        {{0, 0}, {1, 2.5f}},           // below-left: the corner
        {{2.5f, 9}, {2.5f, 3.5f}},     // above: onto the top edge
        {{2.2f, 3.1f}, {2.2f, 3.1f}},  // inside: the point itself
        {{3, 3.5f}, {3, 3.5f}},        // on the corner
    };
    for (const Case& c : cases) {
        // A failure inside ExpectNear points at the helper's own line, so the trace names the
        // query.
        SCOPED_TRACE(::testing::Message() << "query " << c.query);
        ExpectNear(box.ClosestPoint(c.query), c.expected);
    }
    // The offset moves the box with the object's scale.
    box.transform().SetLocalScale({2, 2, 1});
    // The scale applies to the offset too: 2 + 0.5 x 2 = 3.
    box.offset = {0.5f, 0};  // centre at x 3, half-size 2 x 1
    ExpectNear(box.ClosestPoint({10, 3}), {5, 3});
    EXPECT_EQ(box.Bounds(), (Bounds2D{{1, 2}, {5, 4}}));
}

TEST_F(ColliderGeometryTest, CircleClosestPointProjectsOutsideAndKeepsInside) {
    auto& circle = Make<CircleCollider2D>({1, 1}, 0.5f);
    // The larger absolute scale sets the radius, so the negative y neither shrinks nor flips it.
    circle.transform().SetLocalScale({2, -1, 1});  // radius 0.5 x 2 = 1
    ExpectNear(circle.ClosestPoint({4, 1}), {2, 1});
    ExpectNear(circle.ClosestPoint({1, -5}), {1, 0});
    // The query lies (3, 4) from the centre, a length of 5; scaled back to radius 1 that is (0.6,
    // 0.8).
    ExpectNear(circle.ClosestPoint({1 + 3, 1 + 4}), {1 + 0.6f, 1 + 0.8f});
    ExpectNear(circle.ClosestPoint({1.2f, 1.3f}), {1.2f, 1.3f});
    ExpectNear(circle.ClosestPoint({1, 1}), {1, 1});
}

TEST_F(ColliderGeometryTest, PointTestsAreStrictAndDistanceMeasuresTheGap) {
    auto& box = Make<BoxCollider2D>({0, 0});
    auto& circle = Make<CircleCollider2D>({3, 0}, 0.5f);
    EXPECT_TRUE(box.OverlapPoint({0.49f, -0.49f}));
    EXPECT_FALSE(box.OverlapPoint({0.5f, 0}));  // on the edge
    EXPECT_TRUE(circle.OverlapPoint({3.4f, 0}));
    EXPECT_FALSE(circle.OverlapPoint({3.5f, 0}));

    // The box ends at x 0.5 and the circle starts at 2.5.
    EXPECT_FLOAT_EQ(box.Distance(circle), 2.0f);
    EXPECT_FLOAT_EQ(circle.Distance(box), 2.0f);
    auto& other = Make<BoxCollider2D>({3, 4});
    // Both axes have a gap, 3 - 1 = 2 across and 4 - 1 = 3 up, so the distance runs corner to
    // corner.
    EXPECT_FLOAT_EQ(box.Distance(other), std::sqrt(2.0f * 2.0f + 3.0f * 3.0f));
    other.transform().SetPosition({1, 0, 0});  // touching
    EXPECT_FLOAT_EQ(box.Distance(other), 0.0f);
    EXPECT_FALSE(box.Overlaps(other));
}

}  // namespace
}  // namespace engine
